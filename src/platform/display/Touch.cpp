/*
 * Keeps the current and previous stage positions of a touch and answers questions about them in
 * any object's space. The target is held weakly, so a touch does not keep a removed object alive.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObjectContainer.h"

namespace kp {

const char* toString(TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::HOVER: return "hover";
    case TouchPhase::BEGAN: return "began";
    case TouchPhase::MOVED: return "moved";
    case TouchPhase::STATIONARY: return "stationary";
    case TouchPhase::ENDED: return "ended";
    }
    return "";
}

// Both positions start equal, so a new touch reports no movement.
Touch::Touch(int id, QPointF global, TouchPhase phase, const std::shared_ptr<DisplayObject>& target, double timestamp)
    : id_(id), global_(global), previous_(global), phase_(phase), target_(target), timestamp_(timestamp)
{
}

QPointF Touch::getLocation(const DisplayObject* space) const
{
    return space ? space->globalToLocal(global_) : global_;
}

QPointF Touch::getPreviousLocation(const DisplayObject* space) const
{
    return space ? space->globalToLocal(previous_) : previous_;
}

QPointF Touch::getMovement(const DisplayObject* space) const
{
    return getLocation(space) - getPreviousLocation(space);
}

bool Touch::isTouching(const DisplayObject* object) const
{
    // The lock keeps the target alive for the whole check; a destroyed target touches nothing.
    auto t = target_.lock();
    if (!t || !object)
        return false;
    if (t.get() == object)
        return true;
    auto* c = dynamic_cast<const DisplayObjectContainer*>(object);
    return c && c->contains(t.get());
}

void Touch::moveTo(QPointF global, double timestamp)
{
    // The old position must be saved before it is overwritten. Moving from (10, 10) to (15, 12)
    // then gives a stage movement of (5, 2).
    previous_ = global_;
    global_ = global;
    timestamp_ = timestamp;
}

} // namespace kp
