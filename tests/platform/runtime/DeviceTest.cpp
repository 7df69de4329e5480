/*
 * Tests the built-in device profiles and the one current device chosen from them. Profiles are
 * looked up by name and compared with a table of expected platform texts and screen sizes. The
 * current device also carries a display state that tells its listeners about changes and returns
 * to normal when another device is chosen. This state is static, so the fixture resets it after
 * each test.
 */
#include "platform/runtime/Device.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using kp::Device;
using kp::DeviceProfile;

namespace {
bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
} // namespace

class DeviceTest : public ::testing::Test {
protected:
    void TearDown() override { Device::reset(); }
};

// The app derives its platform flags from the texts: iOS, Android, Windows (the
// desktop runtime), and a new iOS when the OS text names an iPhone and holds a 7, 8 or 9.
TEST_F(DeviceTest, ProfilesGiveTheRightPlatformTexts)
{
    struct Row {
        const char* name;
        bool ios, android, air, newIos;
        int statusBar; // status bar: resolution height minus visible height
    };
    const Row rows[] = {
        {"android", false, true, false, false, 0},
        {"iphone", true, false, false, true, 40},
        {"ipad", true, false, false, false, 20},
        {"desktop", false, false, true, false, 0},
    };
    // A profile added without a row here fails the test, so each one has its expectations written
    // down.
    ASSERT_EQ(DeviceProfile::names().size(), std::size(rows));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const DeviceProfile& p = DeviceProfile::get(r.name);
        EXPECT_EQ(p.name, r.name);
        EXPECT_EQ(has(p.manufacturer, "iOS"), r.ios);
        EXPECT_EQ(has(p.manufacturer, "Android"), r.android);
        EXPECT_EQ(has(p.manufacturer, "Windows"), r.air);
        bool digit = has(p.os, "7") || has(p.os, "8") || has(p.os, "9");
        // The iPad row expects false although its manufacturer text holds iOS: the digit counts
        // only together with the name iPhone.
        EXPECT_EQ(has(p.os, "iPhone") && digit, r.newIos);
        // The bar's height is derived from the sizes and must agree with the profile's own field.
        // For the iPhone, 1136 - 40 leaves 1096 visible; as the visible part ends at the bottom of
        // the screen, it has to start at 40.
        EXPECT_EQ(p.resolutionY - p.visibleHeight, r.statusBar);
        EXPECT_EQ(p.statusBarHeight, r.statusBar);
        EXPECT_EQ(p.visibleY + p.visibleHeight, p.resolutionY); // bounds end at the screen's bottom
        EXPECT_EQ(p.displayState, "normal");
    }
    EXPECT_EQ(DeviceProfile::get("android").resolutionX, 720);
    EXPECT_EQ(DeviceProfile::get("iphone").resolutionY, 1136);
    EXPECT_EQ(DeviceProfile::get("ipad").resolutionX, 768); // picks the tablet's landing picture
    EXPECT_EQ(DeviceProfile::get("desktop").fullScreenHeight - 20, 1280);
}

TEST_F(DeviceTest, CurrentDeviceDefaultsToAndroidAndRejectsUnknownNames)
{
    EXPECT_EQ(Device::current().name, "android");
    EXPECT_THROW(DeviceProfile::get("nokia"), std::invalid_argument);
    Device::setCurrent("iphone");
    // A refused name leaves the device chosen before in place; there is no fall back to the
    // default.
    EXPECT_THROW(Device::setCurrent("nokia"), std::invalid_argument);
    EXPECT_EQ(Device::current().name, "iphone");
}

TEST_F(DeviceTest, DisplayStateChangesNotifyOnceAndResetWithTheDevice)
{
    std::vector<std::string> seen;
    // The listener refers to the local vector, so it must be removed before the test returns.
    auto id = Device::onDisplayStateChange([&](const std::string& s) { seen.push_back(s); });
    Device::setDisplayState("fullScreenInteractive");
    Device::setDisplayState("fullScreenInteractive");
    EXPECT_EQ(Device::current().displayState, "fullScreenInteractive");
    Device::setDisplayState("normal");
    EXPECT_THROW(Device::setDisplayState("fullScreen"), std::invalid_argument);
    EXPECT_EQ((std::vector<std::string>{"fullScreenInteractive", "normal"}), seen);
    Device::removeListener(id);
    // With the listener gone the state still changes but nothing is recorded. It also leaves the
    // state away from normal, so the last check shows that choosing a device resets it.
    Device::setDisplayState("fullScreenInteractive");
    EXPECT_EQ(seen.size(), 2u);
    Device::setCurrent("ipad");
    EXPECT_EQ(Device::displayState(), "normal");
}
