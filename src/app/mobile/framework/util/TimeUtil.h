#pragma once
// Calendar time for stored times (Unix seconds). Tests pin the clock with setNow.
#include <chrono>
#include <cstdint>
#include <optional>

class TimeUtil {
public:
    // Current Unix time in whole seconds, the fraction cut off.
    static std::int32_t getTimestamp();
    // The conversion getTimestamp uses on the system clock's reading.
    static std::int32_t toTimestamp(std::chrono::system_clock::time_point t);

    // Pins the clock to a Unix time in seconds (fractions allowed); resetNow unpins it.
    static void setNow(double unixSeconds);
    static void resetNow();

private:
    static std::optional<double> pinned_;
};

inline std::int32_t getTimestamp() { return TimeUtil::getTimestamp(); }
