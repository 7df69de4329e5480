#pragma once
// Animates numeric properties from their values at the tween's start to end
// values over `time` seconds along a transition. Properties are named ("x",
// "alpha", ..., see DisplayObject::setNumericProperty) or given as get/set
// functions. A tween holds its target weakly: a destroyed target ends it.
//   auto t = std::make_shared<Tween>(image, 0.4, Transitions::EASE_OUT);
//   t->animate("x", 200); t->onComplete = [] { ... };
//   engine.juggler().add(t);
#include "platform/display/IAnimatable.h"
#include "platform/display/Transitions.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kp {

class DisplayObject;

class Tween : public IAnimatable {
public:
    Tween(const std::shared_ptr<DisplayObject>& target, double time,
          const std::string& transition = Transitions::LINEAR);
    // A tween of functions only (animate with getter and setter).
    explicit Tween(double time, const std::string& transition = Transitions::LINEAR);

    void animate(const std::string& property, double endValue);
    void animate(std::function<double()> get, std::function<void(double)> set, double endValue);
    void moveTo(double x, double y) { animate("x", x); animate("y", y); }
    void scaleTo(double s) { animate("scaleX", s); animate("scaleY", s); }
    void fadeTo(double alpha) { animate("alpha", alpha); }

    void advanceTime(double seconds) override;
    bool isComplete() const { return completed_; }
    bool isExpired() const override { return completed_; }

    double totalTime() const { return totalTime_; }
    double currentTime() const { return currentTime_; }
    // Time ratio passed through the transition, 0 to 1.
    double progress() const;
    DisplayObject* target() const;
    void setTransition(const std::string& name);
    const std::string& transition() const { return transitionName_; }
    double endValue(const std::string& property) const; // NaN if not animated

    double delay = 0;         // seconds before it starts (set before the first advance)
    int repeatCount = 1;      // 0 repeats forever
    double repeatDelay = 0;
    bool reverse = false;     // every second repeat runs backwards
    bool roundToInt = false;
    std::function<void()> onStart, onUpdate, onRepeat, onComplete;
    std::shared_ptr<Tween> nextTween; // the juggler adds it when this one completes

private:
    struct Property {
        std::string name;
        std::function<double()> get;
        std::function<void(double)> set;
        double start;
        double end;
        bool started = false;
    };
    std::weak_ptr<DisplayObject> target_;
    bool hasTarget_ = false;
    double totalTime_;
    double currentTime_ = 0;
    bool delayApplied_ = false;
    int currentCycle_ = -1;
    bool completed_ = false;
    std::string transitionName_;
    Transitions::Function transition_;
    std::vector<Property> properties_;
};

using TweenPtr = std::shared_ptr<Tween>;

} // namespace kp
