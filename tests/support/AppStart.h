#pragma once
// The process-wide state an app test starts from and leaves behind: one call
// instead of each fixture's own list of resets.
//
//   SetUp:    support::freshProcess();          then, for popups and screens
//             support::phoneFramework();        (720 x 1280 Android, real atlases;
//                                                phoneMetrics() for the sizes alone)
//   TearDown: support::resetManagers();         once the app's Main is gone (tests of the whole app)
//             support::freshProcess();          after the fixture's own objects are gone
//
// A test that wants a pupil signed in sets the few Statement fields it needs
// after freshProcess(); everything else holds what a new process holds.
#include "support/AppAtlases.h"
#include "app/ane/ExpandFlexExtension.h"
#include "app/ane/Network.h"
#include "app/ane/SpeechAne.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/DataManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/model/Statement.h"
#include "platform/display/AssetManager.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

namespace support {

// Manual clock at 0, Android device profile, the app active, default settings,
// no stores in memory, no framework, no menu or animations, the app state as new
// and no remote call under way.
inline void freshProcess()
{
    UiManager::reset(); // the menu and the landing leave the engine's stage before it goes
    AnimationManager::reset();
    Framework::reset(); // drops its timers from the clock, so before the clock's reset
    kp::Scheduler::instance().reset();
    kp::Device::reset();
    kp::Lifecycle::instance().reset();
    kp::Settings::reset();
    kp::KeyValueStore::forgetAll();
    TouchUtil::reset();
    Statement::getInstance().reset();
    ServiceManager::reset(); // a call left under way must not answer into the next test
}

// The managers and bridges a whole app started, once its Main is gone.
inline void resetManagers()
{
    DataManager::reset();
    PopupManager::reset();
    AnimationManager::reset();
    ExpandFlexExtension::reset();
    SpeechAne::reset();
    Network::reset();
}

// The metrics of a 720 x 1280 Android phone: design size 640 x 920, scale 1.125.
inline void phoneMetrics()
{
    Framework::baseWidth = 640;
    Framework::baseHeight = 920;
    Framework::setPlatform("Android Linux", "Linux");
    Framework::enabledWidth = 720;
    Framework::enabledHeight = 1280;
    Framework::scale = 1.125;
}

// The framework's values as after its start on that phone: its metrics, the
// shipped atlases and the waiting frames.
inline void phoneFramework()
{
    phoneMetrics();
    Framework::assetManager = atlases();
    AnimationManager::init();
    UiManager::font = "sans";
}

} // namespace support
