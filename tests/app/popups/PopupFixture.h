/*
 * Gives each popup test a framework, a display engine and a storage folder of its own, and
 * replaces the native extensions with fakes. Code under test reaches the fakes through the
 * extension registry; what they are asked lands in nativeCalls(), and the answer about the
 * connection comes from connected(). Both belong to the whole process, so SetUp puts them back.
 * Popups are opened by PopupManager, looked up on the engine's stage and tapped by label. Time
 * passes only through advance() and waitFor(), which also drives Qt's events. A fixture that
 * extends this one calls the base SetUp before its own steps.
 */
#pragma once
// The framework as after a start on a 720 x 1280 Android phone with the real
// atlases, a headless engine on the manual clock, a storage folder of its own,
// a navigator that records the screens asked for, and native sides of the
// device-services and network extensions that record the calls.
#include "support/AppStart.h"
#include "app/framework/FakeNavigator.h"
#include "app/ane/ExpandFlexExtension.h"
#include "app/ane/Network.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/PopupBase.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/Statement.h"
#include "platform/controls/Button.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace popuptest {

// What the native sides were asked: "Loading:<text>", "LoadingClose", "Tip:<text>".
inline std::vector<std::string>& nativeCalls()
{
    // A static inside an inline function is one object for all the source files of the program, so
    // the fake and the tests share the same list.
    static std::vector<std::string> calls;
    return calls;
}
inline bool& connected()
{
    static bool on = true;
    return on;
}

class FakeExpand : public kp::NativeExtension {
public:
    kp::Value call(const std::string& name, const std::vector<kp::Value>& args) override
    {
        // The first argument must be a string when there is one; without arguments the entry ends
        // after the colon. Names not listed here are answered with null and leave no trace.
        if (name == "Loading" || name == "Tip")
            nativeCalls().push_back(name + ":" + (args.empty() ? "" : args[0].get<std::string>()));
        else if (name == "LoadingClose")
            nativeCalls().push_back(name);
        return nullptr;
    }
};

class FakeNetwork : public kp::NativeExtension {
public:
    kp::Value call(const std::string& name, const std::vector<kp::Value>&) override
    {
        return name == "isConnected" ? kp::Value(connected()) : kp::Value();
    }
};

class PopupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listeners left from before could hold the address of a destroyed fixture, so they go
        // before anything can send an event.
        Messager::getInstance().removeAllListeners();
        support::freshProcess();
        support::phoneFramework();
        // Stops early with a clear message; without the atlases the popups would lack their
        // textures.
        ASSERT_TRUE(Framework::assetManager->getTexture("rect-white-round-border")) << "atlases not built";
        ASSERT_TRUE(store.isValid());
        Framework::storeDir = store.path().toStdString();
        Framework::db = "1.5.0.db";
        QDir(store.path()).mkpath("resource");
        QDir(store.path()).mkpath("record");

        nativeCalls().clear();
        connected() = true;
        // The fakes are registered before the wrappers are reset. TearDown goes the other way
        // round: it resets the wrappers and then unregisters.
        kp::ExtensionRegistry::registerNative("com.tavrin.Expand.ExpandFlexExtension",
                                              [](const std::string&) { return std::make_unique<FakeExpand>(); });
        kp::ExtensionRegistry::registerNative(Network::EXTENSION_ID,
                                              [](const std::string&) { return std::make_unique<FakeNetwork>(); });
        ExpandFlexExtension::reset();
        Network::reset();

        engine = std::make_unique<kp::Engine>(720, 1280);
        engine->makeCurrent();
        root = std::make_shared<kp::Sprite>();
        engine->setRoot(root);
        engine->start();
        for (const char* id : {"startView", "loginView", "gradeView", "bookView", "settingView", "unitView"})
            nav.add(id);
        Framework::setNavigator(&nav);
        // Comes last, when the root already hangs in a running engine.
        PopupManager::init(root.get());
    }
    void TearDown() override
    {
        // The popups go while the engine and its stage still exist; only then is the stage emptied
        // and the engine destroyed.
        PopupManager::reset();
        engine->stage().removeChildren(0, -1, true);
        engine.reset();
        ExpandFlexExtension::reset();
        Network::reset();
        kp::ExtensionRegistry::unregisterNative("com.tavrin.Expand.ExpandFlexExtension");
        kp::ExtensionRegistry::unregisterNative(Network::EXTENSION_ID);
        support::freshProcess();
        Messager::getInstance().removeAllListeners();
    }

    // The popups on the stage, bottom first.
    std::vector<PopupBase*> popups() const
    {
        std::vector<PopupBase*> out;
        // Looks only at direct children of the stage and skips whatever is no popup, such as the
        // root. The pointers don't own anything and are good only as long as the popups stay open.
        for (const auto& child : engine->stage().children())
            if (auto* p = dynamic_cast<PopupBase*>(child.get()))
                out.push_back(p);
        return out;
    }
    template <class T> T* top() const
    {
        auto all = popups();
        // Null both when no popup is open and when the top one is of another type, even if a T
        // lies further down.
        return all.empty() ? nullptr : dynamic_cast<T*>(all.back());
    }
    // A tap on the button whose label is given, in the top popup, through the touch path.
    bool tapLabel(const std::string& label)
    {
        auto all = popups();
        if (all.empty())
            return false;
        for (const auto& child : all.back()->children())
            if (auto* b = dynamic_cast<kp::Button*>(child.get()); b && b->label() == label) {
                // The tap may close the popup and free it with its buttons, so the function
                // returns at once and touches neither list again.
                engine->tap(*b);
                return true;
            }
        return false;
    }
    std::vector<std::string> labelsOf(PopupBase* popup) const
    {
        std::vector<std::string> out;
        for (const auto& child : popup->children())
            if (auto* b = dynamic_cast<kp::Button*>(child.get()))
                out.push_back(b->label());
        return out;
    }
    void advance(int ms) { kp::Scheduler::instance().advance(ms); }
    // Runs Qt's event loop and the manual clock until done() or the time is up.
    bool waitFor(const std::function<bool()>& done, int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        // The limit is real time, while the manual clock moves 1 ms per turn, so scheduled steps
        // depend on the number of turns and not on the time waited. The condition is tested before
        // the first turn and again at the end, so a success in the last turn still counts.
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            advance(1);
        }
        return done();
    }

    QTemporaryDir store;
    std::unique_ptr<kp::Engine> engine;
    std::shared_ptr<kp::Sprite> root;
    FakeNavigator nav;
};

} // namespace popuptest
