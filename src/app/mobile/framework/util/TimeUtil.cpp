/*
 * Reads the time as whole Unix seconds, from the system clock or from a pinned value that
 * overrides it until it is reset.
 */
#include "app/mobile/framework/util/TimeUtil.h"

#include <chrono>
#include <cmath>

std::optional<double> TimeUtil::pinned_;

std::int32_t TimeUtil::getTimestamp()
{
    // Floors like the real clock does: 1.9 gives 1 and -0.5 gives -1.
    if (pinned_)
        return static_cast<std::int32_t>(std::floor(*pinned_));
    return toTimestamp(std::chrono::system_clock::now());
}

std::int32_t TimeUtil::toTimestamp(std::chrono::system_clock::time_point t)
{
    // floor, not duration_cast: the fraction is cut toward the past, also before 1970.
    return static_cast<std::int32_t>(std::chrono::floor<std::chrono::seconds>(t.time_since_epoch()).count());
}

void TimeUtil::setNow(double unixSeconds) { pinned_ = unixSeconds; }

void TimeUtil::resetNow() { pinned_.reset(); }
