/*
 * Adds up juggler time and carries the surplus into the next round: with delay 1 and repeatCount
 * 3, advancing by 2.5 calls twice and leaves currentTime_ at 0.5.
 */
#include "platform/display/DelayedCall.h"

#include <algorithm>

namespace kp {

DelayedCall::DelayedCall(std::function<void()> call, double delay)
    : call_(std::move(call)), totalTime_(std::max(0.0, delay))
{
}

void DelayedCall::advanceTime(double seconds)
{
    while (!complete_) {
        double rest = totalTime_ - currentTime_;
        // The tolerance lets frame times whose sum falls just short through rounding still reach
        // the delay.
        if (seconds < rest - 1e-9) {
            currentTime_ += seconds;
            return;
        }
        seconds -= std::max(0.0, rest);
        currentTime_ = totalTime_;
        if (repeatCount == 0 || repeatCount > 1) {
            if (repeatCount > 1)
                --repeatCount;
            currentTime_ = 0;
        } else {
            complete_ = true;
        }
        auto call = call_;
        if (call)
            call();
        if (totalTime_ <= 0 && !complete_)
            return; // a zero-delay repeat runs once per advance
    }
}

} // namespace kp
