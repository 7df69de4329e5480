#pragma once
// What the runtime reports about the device it runs on. The app derives its
// platform flags and screen metrics from these, so each profile makes the app
// lay out and behave as on that device.
#include <string>
#include <vector>

namespace kp {

struct DeviceProfile {
    std::string name;         // "android", "iphone", "ipad", "desktop"
    std::string manufacturer; // runtime's manufacturer text
    std::string os;           // operating-system text
    int resolutionX = 0, resolutionY = 0;                                 // screen resolution, px
    int visibleX = 0, visibleY = 0, visibleWidth = 0, visibleHeight = 0; // main screen visible bounds
    int statusBarHeight = 0;
    int fullScreenWidth = 0, fullScreenHeight = 0; // native stage full-screen size
    std::string displayState = "normal";           // or "fullScreenInteractive"

    static const DeviceProfile& get(const std::string& name); // throws std::invalid_argument on unknown
    static std::vector<std::string> names();
};

} // namespace kp
