#include "app/mobile/framework/util/TimeUtil.h"

#include <chrono>
#include <cmath>

std::optional<double> TimeUtil::pinned_;

std::int32_t TimeUtil::getTimestamp()
{
    if (pinned_)
        return static_cast<std::int32_t>(std::floor(*pinned_));
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::int32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

void TimeUtil::setNow(double unixSeconds) { pinned_ = unixSeconds; }

void TimeUtil::resetNow() { pinned_.reset(); }
