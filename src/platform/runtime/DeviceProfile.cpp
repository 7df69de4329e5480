#include "platform/runtime/DeviceProfile.h"

#include <stdexcept>

namespace kp {

namespace {
// profile  manufacturer     os                         resolution  visible bounds      bar  full screen
// android  "Android Linux"  "Linux 3.10.0"             720x1280    0,0,720,1280        0    720x1280
// iphone   "iOS Apple"      "iPhone OS 7.1 iPhone6,1"  640x1136    0,40,640,1096      40    640x1136
// ipad     "iOS Apple"      "iPhone OS 6.1 iPad2,5"    768x1024    0,20,768,1004      20    768x1024
// desktop  "Adobe Windows"  "Windows 7"                720x1300    0,0,720,1300        0    720x1300
// The iPhone runs iOS 7 (a "new iOS": the status bar lies over the app, which
// draws below it); the iPad runs iOS 6, where the system keeps the bar outside
// the app. iPads report "iPhone OS" too on that runtime. The desktop's full
// screen is 20 px taller than the phone so that the app's usable area
// (full-screen height minus 20) is 720x1280.
const std::vector<DeviceProfile>& table()
{
    static const std::vector<DeviceProfile> t{
        {"android", "Android Linux", "Linux 3.10.0", 720, 1280, 0, 0, 720, 1280, 0, 720, 1280, "normal"},
        {"iphone", "iOS Apple", "iPhone OS 7.1 iPhone6,1", 640, 1136, 0, 40, 640, 1096, 40, 640, 1136, "normal"},
        {"ipad", "iOS Apple", "iPhone OS 6.1 iPad2,5", 768, 1024, 0, 20, 768, 1004, 20, 768, 1024, "normal"},
        {"desktop", "Adobe Windows", "Windows 7", 720, 1300, 0, 0, 720, 1300, 0, 720, 1300, "normal"},
    };
    return t;
}
} // namespace

const DeviceProfile& DeviceProfile::get(const std::string& name)
{
    for (const DeviceProfile& p : table())
        if (p.name == name)
            return p;
    std::string known;
    for (const std::string& n : names())
        known += (known.empty() ? "" : ", ") + n;
    throw std::invalid_argument("unknown device \"" + name + "\" (known: " + known + ")");
}

std::vector<std::string> DeviceProfile::names()
{
    std::vector<std::string> out;
    for (const DeviceProfile& p : table())
        out.push_back(p.name);
    return out;
}

} // namespace kp
