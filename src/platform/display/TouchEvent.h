#pragma once
// A touch event ("touch", always bubbling) carries every current touch. A
// listener picks the touches that concern it: getTouch(this, TouchPhase::ENDED).
#include "platform/display/Event.h"
#include "platform/display/Touch.h"

#include <optional>
#include <vector>

namespace kp {

class TouchEvent : public Event {
public:
    explicit TouchEvent(std::vector<Touch> touches);

    const std::vector<Touch>& touches() const { return touches_; }
    // Touches whose target is `target` or inside it, optionally in one phase.
    std::vector<const Touch*> getTouches(const DisplayObject* target,
                                         std::optional<TouchPhase> phase = std::nullopt) const;
    // The first such touch, or nullptr.
    const Touch* getTouch(const DisplayObject* target, std::optional<TouchPhase> phase = std::nullopt) const;
    // True when a touch that is not stationary concerns the target.
    bool interactsWith(const DisplayObject* target) const;
    double timestamp() const;

private:
    std::vector<Touch> touches_;
};

} // namespace kp
