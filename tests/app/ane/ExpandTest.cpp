// The app's side of the device services: the native calls it makes, in order
// and with their arguments, and how dialog answers come back.
#include "app/ane/Expand.h"
#include "app/ane/ExpandConfig.h"
#include "app/ane/ExpandEvent.h"
#include "app/ane/ExpandFlexExtension.h"
#include "app/ane/SingletonError.h"
#include "extensions/Register.h"
#include "extensions/overlay/NativeDialog.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// One recorded native call. The arguments are kept as a single array value, so a whole sequence of
// calls can be compared with one ==.
struct Call {
    std::string name;
    kp::Value args;
    bool operator==(const Call&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Call& c) { return os << c.name << c.args.dump(); }

// Stands in for the native side: records every call; dialogs get numbers from 1.
class RecordingNative : public kp::NativeExtension {
public:
    // Static because the registry's factory makes the instance and the tests hold no handle to it;
    // the list also outlives the instance, so it can be read after a reset.
    static inline std::vector<Call> calls;
    // Set by the constructor and nulled by the destructor, which lets answer() check that a native
    // side exists before it reports through it.
    static inline RecordingNative* live = nullptr;

    RecordingNative() { live = this; }
    ~RecordingNative() override { live = nullptr; }

    kp::Value call(const std::string& name, const std::vector<kp::Value>& args) override
    {
        calls.push_back({name, kp::Value(args)});
        // The counter belongs to the instance, so each new native side starts again at 1. The
        // literal dialog numbers "1" to "5" in the tests depend on that.
        if (name == "AlertDialog")
            return ++dialogs_;
        return nullptr;
    }
    void report(const std::string& code, const std::string& level) { dispatchStatus(code, level); }

private:
    int dialogs_ = 0;
};

const std::string KEY = "5f1c2a9b8e7d6c5b4a3f2e1d";

class ExpandTest : public ::testing::Test {
protected:
    // Settings, manager, recorded calls and registration are all process-wide. The manager is
    // reset before the recording side is registered, so the next use of manager() builds one
    // against it, and the calls are cleared after the reset so that nothing from the old manager
    // is counted.
    void SetUp() override
    {
        kp::Settings::reset();
        kp::Settings::set(kp::Settings::ANALYTICS_KEY, KEY);
        ExpandFlexExtension::reset();
        RecordingNative::calls.clear();
        kp::ExtensionRegistry::registerNative(ExpandConfig::ExpandId,
                                              [](const std::string&) { return std::make_unique<RecordingNative>(); });
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        ExpandFlexExtension::reset();
        kp::ExtensionRegistry::unregisterNative(ExpandConfig::ExpandId);
        kp::Settings::reset();
    }

    // The native side reports; the answer reaches the app through the event loop.
    static void answer(const std::string& code, const std::string& dialog)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(RecordingNative::live, nullptr);
        RecordingNative::live->report(code, dialog);
        // Delivers the queued report at once, so the caller can check the outcome on its next line
        // without running an event loop.
        QCoreApplication::sendPostedEvents();
    }
};

TEST_F(ExpandTest, InitRunsTheStartSequenceWithTheDefaultChannel)
{
    Expand::init();
    // The whole list is compared, so a missing, additional or reordered call fails as well as a
    // wrong argument.
    const std::vector<Call> expected = {
        {"startAnaly", {KEY, "default", true}},
        {"onResume", kp::Value::array()},
        {"onPause", kp::Value::array()},
        {"onEvent", {"StartAnalytics", "start", nullptr}},
        {"FeedbackInit", kp::Value::array()},
    };
    EXPECT_EQ(RecordingNative::calls, expected);
    // Searches the dumped text of the arguments, so the iOS channel would be found even inside a
    // longer string.
    for (const Call& c : RecordingNative::calls)
        EXPECT_EQ(c.args.dump().find(ExpandConfig::AnalyticsChannelIOS), std::string::npos) << c;
    // The key has to reach the native side as an argument but must not appear in the captured log.
    EXPECT_FALSE(kp::Log::contains(KEY));
}

TEST_F(ExpandTest, CallsPassTheirArgumentsInTheNativeOrder)
{
    // act makes one app call and sent is the single native call it must cause; a null logged means
    // the row checks nothing about the log.
    struct Case {
        std::function<void()> act;
        Call sent;
        const char* logged;
    };
    // The rows also fix the defaults and the reordering: Tip without a duration sends 3, and
    // alertDialog takes message, confirm, title, cancel but sends title, message, confirm, cancel,
    // with "" for a title or cancel text left out.
    const std::vector<Case> cases = {
        {[] { Expand::Tip("再按一次退出"); }, {"Tip", {"再按一次退出", 3}}, nullptr},
        {[] { Expand::Tip("稍候", 1.5); }, {"Tip", {"稍候", 1.5}}, nullptr},
        {[] { Expand::Loading("正在请求服务器"); }, {"Loading", {"正在请求服务器"}}, nullptr},
        {[] { Expand::LoadingClose(); }, {"LoadingClose", kp::Value::array()}, nullptr},
        {[] { Expand::autoUpdate(); }, {"autoUpdate", {"", "", false}}, "autoUpdate"},
        {[] { Expand::forceUpdate(); }, {"forceUpdate", {"", "", false}}, "forceUpdate"},
        {[] { Expand::feedbackOpen(); }, {"FeedbackOpen", {KEY}}, nullptr},
        {[] { Expand::alertDialog("消息", "确定", "标题", "取消"); }, {"AlertDialog", {"标题", "消息", "确定", "取消"}}, nullptr},
        {[] { Expand::alertDialog("消息", "确定"); }, {"AlertDialog", {"", "消息", "确定", ""}}, nullptr},
        {[] { ExpandFlexExtension::manager().onEvent("lesson"); }, {"onEvent", {"lesson", nullptr, nullptr}}, nullptr},
    };
    for (const Case& c : cases) {
        RecordingNative::calls.clear();
        c.act();
        // An ASSERT, because the next line reads element 0 and an empty list must stop the test
        // first.
        ASSERT_EQ(RecordingNative::calls.size(), 1u);
        EXPECT_EQ(RecordingNative::calls[0], c.sent);
        if (c.logged) {
            EXPECT_TRUE(kp::Log::contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(ExpandTest, EachDialogIsAnsweredOnceAndOnlyByItsOwnAnswer)
{
    std::vector<std::string> heard;
    // The name is captured by value because the callbacks run after this lambda has returned;
    // heard is captured by reference and lives as long as the test.
    auto dialog = [&heard](const std::string& name) {
        Expand::alertDialog("消息", "确定", "", "取消", [&heard, name] { heard.push_back(name + " confirm"); },
                            [&heard, name] { heard.push_back(name + " cancel"); });
    };

    // One after the other: the second answer reaches only the second dialog.
    dialog("A");
    answer(ExpandEvent::AlertEventConfirm, "1");
    // A repeated answer for dialog 1, which has already been answered, so it must add nothing to
    // heard.
    answer(ExpandEvent::AlertEventConfirm, "1");
    dialog("B");
    answer(ExpandEvent::AlertEventCancel, "2");
    EXPECT_EQ(heard, (std::vector<std::string>{"A confirm", "B cancel"}));

    // Both open: each answer names its dialog.
    heard.clear();
    dialog("C");
    dialog("D");
    // C is dialog 3 and D is dialog 4. Answering 4 first shows that the number picks the callback,
    // not the order of opening; the second answer for 3 must again be ignored.
    answer(ExpandEvent::AlertEventConfirm, "4");
    answer(ExpandEvent::AlertEventCancel, "3");
    answer(ExpandEvent::AlertEventCancel, "3");
    EXPECT_EQ(heard, (std::vector<std::string>{"D confirm", "C cancel"}));

    // Without functions an answer is harmless, and the listeners go all the same.
    Expand::alertDialog("消息", "确定");
    // The fifth dialog of this test, since the count runs on from A, B, C and D.
    answer(ExpandEvent::AlertEventConfirm, "5");
    EXPECT_FALSE(ExpandFlexExtension::manager().hasEventListener(ExpandEvent::AlertEventConfirm));
    EXPECT_FALSE(ExpandFlexExtension::manager().hasEventListener(ExpandEvent::AlertEventCancel));
}

TEST_F(ExpandTest, OtherStatusCodesAreOnlyLogged)
{
    auto& m = ExpandFlexExtension::manager();
    int dispatched = 0;
    // Listens on the manager for the very code that is reported, so an event passed on to the app
    // would raise the count.
    m.addEventListener("UpdateAccepted", [&](kp::Event&) { ++dispatched; });
    answer("UpdateAccepted", "");
    EXPECT_EQ(dispatched, 0);
    EXPECT_TRUE(kp::Log::contains("UpdateAccepted"));
}

TEST_F(ExpandTest, OneInstanceOnly)
{
    // The instance must exist before the direct construction below, which is what makes that
    // construction throw.
    ExpandFlexExtension& first = ExpandFlexExtension::manager();
    EXPECT_EQ(&ExpandFlexExtension::manager(), &first);
    try {
        ExpandFlexExtension second;
        FAIL() << "a second instance was made";
    } catch (const SingletonError& e) {
        EXPECT_EQ(e.errorID(), 1000);
        EXPECT_STREQ(e.what(), "This is a singleton. Use instance property instead.");
    }
    // The failed construction must leave the first instance in place and still connected.
    EXPECT_EQ(&ExpandFlexExtension::manager(), &first);
    EXPECT_TRUE(first.hasContext());
}

TEST_F(ExpandTest, WithoutANativeSideEveryCallDoesNothing)
{
    // Both steps are needed: the reset drops the current manager, and the unregistering leaves the
    // next one without a native side to connect to.
    ExpandFlexExtension::reset();
    kp::ExtensionRegistry::unregisterNative(ExpandConfig::ExpandId);
    bool called = false;
    Expand::init();
    Expand::Tip("再按一次退出");
    Expand::LoadingClose();
    Expand::alertDialog("消息", "确定", "", "取消", [&] { called = true; }, [&] { called = true; });
    // Drains the queue before the checks, so a callback that had only been posted would still be
    // noticed.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ExpandFlexExtension::manager().hasContext());
    EXPECT_TRUE(RecordingNative::calls.empty());
    EXPECT_FALSE(called);
}

// With the real native side: the pupil presses the buttons of two open dialogs.
TEST_F(ExpandTest, NativeDialogButtonsCallBackTheirOwnDialog)
{
    // The old manager goes before the real extensions are registered, so the first alertDialog
    // below builds a new one that uses them.
    ExpandFlexExtension::reset();
    kx::registerAll();
    std::vector<std::string> heard;
    Expand::alertDialog("第一条", "好的", "", "不用", [&] { heard.push_back("first confirm"); },
                        [&] { heard.push_back("first cancel"); });
    Expand::alertDialog("第二条", "好的", "", "不用", [&] { heard.push_back("second confirm"); },
                        [&] { heard.push_back("second cancel"); });
    // Finds a visible dialog by its message, clicks the button and delivers the answer before
    // returning; false means no such dialog is showing. It returns straight after the click
    // because the widget list is a snapshot, and handling the click may destroy widgets still in
    // it.
    auto press = [](const QString& message, const QString& button) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<kx::NativeDialog*>(w);
            if (d && d->isVisible() && d->message() == message) {
                d->button(button)->click();
                QCoreApplication::sendPostedEvents();
                return true;
            }
        }
        return false;
    };
    // The dialog opened last is answered first, so a callback chosen by order of opening would be
    // the wrong one.
    ASSERT_TRUE(press("第二条", "不用"));
    ASSERT_TRUE(press("第一条", "好的"));
    EXPECT_EQ(heard, (std::vector<std::string>{"second cancel", "first confirm"}));
    EXPECT_FALSE(press("第一条", "好的")) << "an answered dialog is gone";
}

} // namespace
