/*
 * Moves a set of properties along an easing curve as advanceTime is fed elapsed seconds. The clock
 * runs from minus the delay up to the total time; each step past the delay eases the time ratio,
 * writes the properties and then calls the callbacks. At the end of a cycle the clock is set back
 * for a repeat or the tween completes, and time left over flows into the next cycle.
 */
#include "platform/display/Tween.h"

#include "platform/display/DisplayObject.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kp {

namespace {
// Frame times add up in binary fractions; a tween due at 0.4 s must end at 0.4 s.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

Tween::Tween(const std::shared_ptr<DisplayObject>& target, double time, const std::string& transition)
    : target_(target), hasTarget_(true), totalTime_(std::max(0.0, time))
{
    if (!target)
        throw std::invalid_argument("Tween: target cannot be null");
    setTransition(transition);
}

Tween::Tween(double time, const std::string& transition) : totalTime_(std::max(0.0, time))
{
    setTransition(transition);
}

void Tween::setTransition(const std::string& name)
{
    // The lookup throws for an unknown name before anything is assigned, so the former transition
    // stays in force.
    transition_ = Transitions::get(name);
    transitionName_ = name;
}

DisplayObject* Tween::target() const { return target_.lock().get(); }

void Tween::animate(const std::string& property, double endValue)
{
    if (!hasTarget_)
        throw std::logic_error("Tween: named properties need a target");
    // The accessors capture a weak pointer, so the tween's own closures do not keep the target
    // alive.
    std::weak_ptr<DisplayObject> w = target_;
    auto get = [w, property]() {
        auto t = w.lock();
        return t ? t->numericProperty(property).value_or(0.0) : 0.0;
    };
    auto set = [w, property](double v) {
        if (auto t = w.lock())
            t->setNumericProperty(property, v);
    };
    if (auto t = target_.lock(); t && !t->numericProperty(property))
        throw std::invalid_argument("Tween: no numeric property " + property);
    // Animating the same property twice changes its end value and keeps a start value that was
    // already read.
    for (auto& p : properties_) {
        if (p.name == property) {
            p.end = endValue;
            return;
        }
    }
    properties_.push_back(Property{property, get, set, 0.0, endValue});
}

void Tween::animate(std::function<double()> get, std::function<void(double)> set, double endValue)
{
    properties_.push_back(Property{"", std::move(get), std::move(set), 0.0, endValue});
}

double Tween::endValue(const std::string& property) const
{
    for (auto& p : properties_)
        if (p.name == property)
            return p.end;
    return std::numeric_limits<double>::quiet_NaN();
}

double Tween::progress() const
{
    if (totalTime_ <= 0)
        return 1.0;
    // The clamp covers the delay, when the current time is negative. Reversed cycles are not taken
    // into account here.
    return transition_(std::clamp(currentTime_ / totalTime_, 0.0, 1.0));
}

void Tween::advanceTime(double seconds)
{
    if (completed_)
        return;
    // A tween whose target is gone ends quietly, without calling onComplete.
    if (hasTarget_ && target_.expired()) {
        completed_ = true;
        return;
    }
    if (!delayApplied_) {
        // Applied on the first advance because delay is a public field filled in after
        // construction.
        currentTime_ = -delay;
        delayApplied_ = true;
    }
    if (seconds <= 0 && !(totalTime_ <= 0 && currentTime_ >= 0))
        return;
    const double previous = currentTime_;
    const double rest = totalTime_ - currentTime_;
    // Time beyond the end of this cycle: at 0.3 of 0.4 s, a step of 0.25 s leaves 0.15 s. The
    // tolerance keeps rounding errors from counting as leftover time.
    double carryOver = seconds > rest + kTimeEpsilon ? seconds - rest : 0.0;
    currentTime_ += seconds;
    if (currentTime_ < 0 || (currentTime_ == 0 && totalTime_ > 0))
        return; // still waiting for the delay
    if (currentTime_ >= totalTime_ - kTimeEpsilon)
        currentTime_ = totalTime_;

    // The cycle counter starts at -1, so onStart fires once, after the delay and before start
    // values are read; it can still change them.
    if (currentCycle_ < 0 && previous <= 0 && currentTime_ >= 0) {
        ++currentCycle_;
        if (onStart)
            onStart();
    }
    const double ratio = totalTime_ > 0 ? currentTime_ / totalTime_ : 1.0;
    // Cycles count from 0, so the second, fourth and so on run backwards: a ratio of 0.25 is eased
    // as 0.75.
    const bool reversed = reverse && (currentCycle_ % 2 == 1);
    const double eased = transition_(reversed ? 1.0 - ratio : ratio);
    for (auto& p : properties_) {
        // The start value is read once and kept, so each repeat begins from the same place.
        if (!p.started) {
            p.start = p.get();
            p.started = true;
        }
        double v = p.start + eased * (p.end - p.start);
        p.set(roundToInt ? std::round(v) : v);
    }
    if (onUpdate)
        onUpdate();

    if (previous < totalTime_ && currentTime_ >= totalTime_) {
        // A count of 3 drops to 2 and then 1, giving three runs in all; 0 is never lowered and
        // repeats without end.
        if (repeatCount == 0 || repeatCount > 1) {
            currentTime_ = -repeatDelay;
            ++currentCycle_;
            if (repeatCount > 1)
                --repeatCount;
            if (onRepeat)
                onRepeat();
        } else {
            // Set before the callback, so that onComplete already sees the tween as complete.
            completed_ = true;
            carryOver = 0;
            if (onComplete) {
                auto cb = onComplete; // the callback may reset this tween's fields
                cb();
            }
        }
    }
    if (carryOver > 0 && !completed_)
        advanceTime(carryOver);
}

} // namespace kp
