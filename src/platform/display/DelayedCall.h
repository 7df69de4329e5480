#pragma once
// Calls a function after a delay of juggler time, once or repeatedly.
#include "platform/display/IAnimatable.h"

#include <functional>
#include <memory>

namespace kp {

class DelayedCall : public IAnimatable {
public:
    DelayedCall(std::function<void()> call, double delay);

    void advanceTime(double seconds) override;
    bool isComplete() const { return complete_; }
    bool isExpired() const override { return complete_; }
    double totalTime() const { return totalTime_; }
    double currentTime() const { return currentTime_; }
    int repeatCount = 1; // 0 repeats forever

private:
    std::function<void()> call_;
    double totalTime_;
    double currentTime_ = 0;
    bool complete_ = false;
};

using DelayedCallPtr = std::shared_ptr<DelayedCall>;

} // namespace kp
