#pragma once
// Advances its animations (tweens, delayed calls, movie clips, other
// jugglers) by the time of each frame. Adding or removing during an advance is
// safe; an animation added meanwhile starts on the next advance.
#include "platform/display/DelayedCall.h"
#include "platform/display/IAnimatable.h"
#include "platform/display/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace kp {

class DisplayObject;

class Juggler : public IAnimatable {
public:
    void add(const std::shared_ptr<IAnimatable>& object); // held once
    void remove(const IAnimatable* object);
    bool contains(const IAnimatable* object) const;
    void purge();
    // Removes every tween whose target is `target`.
    void removeTweens(const DisplayObject* target);
    bool containsTweens(const DisplayObject* target) const;

    DelayedCallPtr delayCall(std::function<void()> call, double delay);
    // A new tween, already added.
    TweenPtr tween(const std::shared_ptr<DisplayObject>& target, double time,
                   const std::string& transition = Transitions::LINEAR);

    void advanceTime(double seconds) override;
    double elapsedTime() const { return elapsed_; }
    size_t size() const;

private:
    std::vector<std::shared_ptr<IAnimatable>> objects_;
    double elapsed_ = 0;
};

} // namespace kp
