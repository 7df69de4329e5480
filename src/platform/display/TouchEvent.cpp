/*
 * Filters the touches carried by one event by target and phase, leaving the target test to
 * Touch::isTouching.
 */
#include "platform/display/TouchEvent.h"

namespace kp {

TouchEvent::TouchEvent(std::vector<Touch> touches) : Event(Event::TOUCH, true), touches_(std::move(touches)) {}

// The pointers refer into this event's own list, so they must not outlive the event. A null target
// matches nothing.
std::vector<const Touch*> TouchEvent::getTouches(const DisplayObject* target, std::optional<TouchPhase> phase) const
{
    std::vector<const Touch*> out;
    for (const Touch& t : touches_)
        if ((!phase || t.phase() == *phase) && t.isTouching(target))
            out.push_back(&t);
    return out;
}

const Touch* TouchEvent::getTouch(const DisplayObject* target, std::optional<TouchPhase> phase) const
{
    for (const Touch& t : touches_)
        if ((!phase || t.phase() == *phase) && t.isTouching(target))
            return &t;
    return nullptr;
}

bool TouchEvent::interactsWith(const DisplayObject* target) const
{
    for (const Touch& t : touches_)
        if (t.phase() != TouchPhase::STATIONARY && t.isTouching(target))
            return true;
    return false;
}

// The latest time among the touches, or 0 when there are none.
double TouchEvent::timestamp() const
{
    double ts = 0;
    for (const Touch& t : touches_)
        ts = std::max(ts, t.timestamp());
    return ts;
}

} // namespace kp
