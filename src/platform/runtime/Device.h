#pragma once
// The device the process runs as (one of the profiles) and its native stage's
// display state. The android profile until told otherwise.
#include "platform/runtime/DeviceProfile.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kp {

class Device {
public:
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";

    static const DeviceProfile& current();
    static void setCurrent(const std::string& name); // throws std::invalid_argument on unknown; state back to normal

    // "normal" or "fullScreenInteractive"; anything else throws std::invalid_argument.
    static void setDisplayState(const std::string& s);
    static std::string displayState();

    // The native stage follows the display state through these.
    using Id = std::uint64_t;
    static Id onDisplayStateChange(std::function<void(const std::string&)> fn);
    static void removeListener(Id id);

    static void reset(); // tests: android, normal, no listeners
};

} // namespace kp
