/*
 * Recognises taps by remembering, between calls, where a touch began and comparing that point with
 * where it ended. The listener must pass on the began event as well as the ended one, or there is
 * no distance to test.
 */
#include "app/mobile/framework/util/TouchUtil.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/TouchEvent.h"

#include <cmath>

std::optional<QPointF> TouchUtil::began_;
std::optional<QPointF> TouchUtil::ended_;

bool TouchUtil::isClick(const kp::Event& event)
{
    const auto* touchEvent = dynamic_cast<const kp::TouchEvent*>(&event);
    const auto* target = event.currentTargetAs<kp::DisplayObject>();
    if (!touchEvent || !target)
        return false;
    if (const kp::Touch* t = touchEvent->getTouch(target, kp::TouchPhase::BEGAN))
        began_ = t->getLocation(target);
    const kp::Touch* endedTouch = touchEvent->getTouch(target, kp::TouchPhase::ENDED);
    if (endedTouch)
        ended_ = endedTouch->getLocation(target);
    std::optional<int> distance;
    if (began_ && ended_) {
        const QPointF d = *ended_ - *began_;
        // The cast drops the fraction, so 19.9 counts as 19 and still passes.
        distance = static_cast<int>(std::hypot(d.x(), d.y()));
    }
    // Both points are forgotten, so the next touch cannot be measured from this one's start.
    if (endedTouch) {
        began_.reset();
        ended_.reset();
    }
    return distance && *distance < CLICK_DISTANCE;
}

void TouchUtil::reset()
{
    began_.reset();
    ended_.reset();
}
