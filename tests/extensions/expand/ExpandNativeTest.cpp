// The device-services native side: toast and loading indicator in the
// overlay, analytics and feedback files, and dialogs answered by pressing
// their buttons (they never block).
#include "extensions/expand/ExpandNative.h"
#include "extensions/overlay/NativeDialog.h"
#include "platform/display/Engine.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Keys.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using kx::ExpandNative;
using kx::NativeDialog;

// Reads a file of one JSON value per line. A file that can't be opened gives no lines, which is
// how the tests see that nothing has been written yet.
std::vector<kp::Value> readLines(const std::string& path)
{
    std::vector<kp::Value> lines;
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return lines;
    while (!f.atEnd()) {
        // readLine keeps the line end, so the trim also turns a blank line into an empty one,
        // which is skipped instead of parsed.
        const QByteArray line = f.readLine().trimmed();
        if (!line.isEmpty())
            lines.push_back(kp::Value::parse(line.toStdString()));
    }
    return lines;
}

// Each test gets a new fixture, and so its own storage folder and its own ExpandNative. What the
// native side reports is collected in `status` in the order it arrives, and buttons are pressed
// directly, so most tests need neither a window nor a running event loop.
class ExpandNativeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Scheduler, Lifecycle and Folders are shared by the whole process: time, an exit or a
        // folder left by an earlier test would show up in this one. They are set before
        // ExpandNative is made.
        kp::Scheduler::instance().reset();
        kp::Lifecycle::instance().reset();
        kp::Folders::setStorageDir(storage.path().toStdString());
        native = std::make_unique<ExpandNative>();
        // An answer with a level is kept as code, space, level, such as "AlertEventConfirm 7"; one
        // without is the bare code, such as "UpdateDeclined". The expected strings in the tests
        // are built the same way.
        native->setStatusSink([this](const std::string& code, const std::string& level) {
            status.push_back(level.empty() ? code : code + " " + level);
        });
    }
    void TearDown() override
    {
        // The native side goes first, while the clock and the storage folder it was made with are
        // still in place.
        native.reset();
        // Qt holds deleteLater deletions back until an event loop runs them. None runs here, so
        // they are carried out by hand before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kp::Folders::reset();
        kp::Lifecycle::instance().reset();
        kp::Scheduler::instance().reset();
    }

    kp::Value call(const std::string& name, std::vector<kp::Value> args = {}) { return native->call(name, args); }
    // Finds the button by its visible text. The assertion leaves only this helper, not the calling
    // test: it prevents a click on null, and the caller goes on with its next line.
    static void press(NativeDialog* dialog, const char* text)
    {
        QPushButton* b = dialog->button(QString::fromUtf8(text));
        ASSERT_NE(b, nullptr) << text;
        b->click();
    }

    QTemporaryDir storage;
    std::unique_ptr<ExpandNative> native;
    std::vector<std::string> status;
};

TEST_F(ExpandNativeTest, ToastShowsForItsDurationAndANewOneTakesItsPlace)
{
    auto& clock = kp::Scheduler::instance();
    call("Tip", {"再按一次退出", 3});
    ASSERT_NE(native->toast().widget(), nullptr);
    EXPECT_TRUE(native->toast().isShowing());
    EXPECT_EQ(native->toast().text(), "再按一次退出");
    // The duration is given in seconds and the clock moves only by hand: 3 means 3000 ms, so the
    // toast still shows at 2999 and is gone one millisecond later.
    clock.advance(2999);
    EXPECT_TRUE(native->toast().isShowing());
    clock.advance(1);
    EXPECT_FALSE(native->toast().isShowing());

    // A duration of none or 0 is the default; a later toast restarts the time.
    call("Tip", {"第一条"});
    clock.advance(2000);
    call("Tip", {"第二条", 0});
    // The second toast came at 2000, so the clock is now at 4500, which is 2500 into its own time.
    // Had the first toast's timer been left running, it would have hidden the second by now. At
    // 5000 the second one's 3000 ms are over.
    clock.advance(2500);
    EXPECT_TRUE(native->toast().isShowing());
    EXPECT_EQ(native->toast().text(), "第二条");
    clock.advance(500);
    EXPECT_FALSE(native->toast().isShowing());
}

TEST_F(ExpandNativeTest, LoadingShowsItsTextUntilClosedAndClosingNothingIsHarmless)
{
    call("LoadingClose");
    EXPECT_FALSE(native->loading().isShowing());

    call("Loading", {"正在请求服务器"});
    EXPECT_TRUE(native->loading().isShowing());
    EXPECT_EQ(native->loading().text(), "正在请求服务器");
    kp::Scheduler::instance().advance(60000); // no time limit of its own
    EXPECT_TRUE(native->loading().isShowing());

    // A second call while the indicator shows replaces the text in place.
    call("Loading", {"正在登陆中"});
    EXPECT_EQ(native->loading().text(), "正在登陆中");
    call("LoadingClose");
    call("LoadingClose");
    EXPECT_FALSE(native->loading().isShowing());
}

TEST_F(ExpandNativeTest, OverlaysLiveInTheNativeWindow)
{
    const auto& profile = kp::DeviceProfile::get("android");
    kp::Engine engine(profile.resolutionX, profile.resolutionY);
    kp::NativeWindow window(engine, profile, true);
    window.show();
    call("Tip", {"再按一次退出", 3});
    call("Loading", {"正在请求服务器"});
    // The call returns the dialog's number at once, without waiting for an answer. The same number
    // comes back later as the level of the status.
    const int alert = call("AlertDialog", {"提示", "确定要退出吗？", "确定", "取消"}).get<int>();
    ASSERT_EQ(native->openDialogs().size(), 1u);
    for (QWidget* w : {static_cast<QWidget*>(native->toast().widget()), native->loading().widget(),
                       static_cast<QWidget*>(native->openDialogs()[0])}) {
        EXPECT_TRUE(window.hasOverlay(w));
        EXPECT_TRUE(w->isVisible());
    }
    // The rectangle is in the units of the 720 by 1280 screen, so a top beyond 640 lies in the
    // lower half.
    const QRectF toast = window.overlayRect(native->toast().widget());
    EXPECT_GT(toast.top(), 640) << "near the bottom";
    EXPECT_EQ(window.overlayRect(native->openDialogs()[0]), QRectF(0, 0, 720, 1280));
    press(native->openDialogs()[0], "确定");
    EXPECT_EQ(status, std::vector<std::string>{"AlertEventConfirm " + std::to_string(alert)});
}

TEST_F(ExpandNativeTest, AnalyticsAppendsRecordsWithoutTheKeyAndOnlyOnceStarted)
{
    const std::string key = "5f1c2a9b8e7d6c5b4a3f2e1d";
    const std::string path = kp::Folders::storageDir() + "/" + kx::Analytics::FILE_NAME;
    // Capture starts before the key is first passed in, so the check at the end covers everything
    // logged from then on.
    kp::Log::startCapture();

    call("onEvent", {"early", nullptr, nullptr});
    call("startAnaly", {"", "default", true});
    call("onResume");
    EXPECT_TRUE(readLines(path).empty()) << "nothing counted without a key";

    call("startAnaly", {key, "default", true});
    // SetUp put the clock back to zero, so the resume that follows is recorded with ms 250.
    kp::Scheduler::instance().advance(250);
    call("onResume");
    call("onPause");
    call("onEvent", {"StartAnalytics", "start", nullptr});
    call("onEvent", {"lesson", nullptr, kp::Value{{"unit", 3}}});

    const auto lines = readLines(path);
    // Start, resume, pause and two events. The three calls made before the key was given add
    // nothing, even now: they are dropped, not held back for later.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["channel"], "default");
    EXPECT_EQ(lines[0]["debug"], true);
    EXPECT_EQ(lines[1]["kind"], "resume");
    EXPECT_EQ(lines[1]["ms"], 250);
    EXPECT_EQ(lines[2]["kind"], "pause");
    EXPECT_EQ(lines[3]["id"], "StartAnalytics");
    EXPECT_EQ(lines[3]["label"], "start");
    // A null argument is left out of the record, not written as a null field.
    EXPECT_FALSE(lines[3].contains("map"));
    EXPECT_EQ(lines[4]["map"]["unit"], 3);

    // Searched as raw bytes, so the key would be found under whatever field name it was written.
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(key.c_str()));
    EXPECT_FALSE(kp::Log::contains(key));
    kp::Log::stopCapture();
}

TEST_F(ExpandNativeTest, UpdatePromptsOptionalMayBeDeclinedForcedStays)
{
    call("autoUpdate", {"", "", false});
    ASSERT_EQ(native->openDialogs().size(), 1u);
    NativeDialog* optional = native->openDialogs()[0];
    EXPECT_EQ(optional->title(), "发现新版本");
    press(optional, "以后再说");
    // The dialog leaves the list within the click itself; no events need to be processed first.
    EXPECT_TRUE(native->openDialogs().empty());
    EXPECT_EQ(status, std::vector<std::string>{"UpdateDeclined"});

    // The force flag false does not make the forced prompt optional: the call's name decides.
    status.clear();
    call("forceUpdate", {"", "", false});
    ASSERT_EQ(native->openDialogs().size(), 1u);
    NativeDialog* forced = native->openDialogs()[0];
    EXPECT_EQ(forced->objectName(), "forceUpdate");
    EXPECT_EQ(forced->button("以后再说"), nullptr);
    // Accepting reports the answer but leaves the dialog open, so `forced` can still be pressed
    // again below.
    press(forced, "立即更新");
    EXPECT_EQ(native->openDialogs().size(), 1u) << "a forced update cannot be dismissed";
    EXPECT_EQ(status, std::vector<std::string>{"UpdateAccepted"});
    press(forced, "退出");
    // Exiting here only sets a state in Lifecycle, which TearDown resets; the test process goes
    // on.
    EXPECT_TRUE(kp::Lifecycle::instance().hasExited());
}

TEST_F(ExpandNativeTest, FeedbackIsAppendedToTheStorageFolderAndAnEmptyOneIsNotSent)
{
    const std::string path = kp::Folders::storageDir() + "/" + kx::FeedbackForm::FILE_NAME;
    call("FeedbackInit");
    EXPECT_FALSE(native->feedback().isOpen());
    call("FeedbackOpen", {"5f1c2a9b8e7d6c5b4a3f2e1d"});
    ASSERT_TRUE(native->feedback().isOpen());
    // The form is reused: this same pointer is pressed again after the form has been closed and
    // reopened.
    NativeDialog* form = native->feedback().dialog();

    // Text of white space alone counts as empty: the form stays open, shows the prompt as its
    // message, and writes nothing.
    native->feedback().messageField()->setPlainText("   \n ");
    press(form, "提交");
    EXPECT_TRUE(native->feedback().isOpen());
    EXPECT_EQ(form->message(), "请填写反馈内容");
    EXPECT_TRUE(readLines(path).empty());

    // The line break inside the message must be escaped in the file. Written raw, it would split
    // the record and break the count of two lines below.
    native->feedback().messageField()->setPlainText("录音按钮\n有时没有反应");
    native->feedback().contactField()->setText("parent@example.com");
    press(form, "提交");
    EXPECT_FALSE(native->feedback().isOpen());
    EXPECT_EQ(status, std::vector<std::string>{"FeedbackSent"});
    EXPECT_EQ(native->toast().text(), "感谢您的反馈！");

    // Opened again, the form is empty and a second message adds a line.
    call("FeedbackOpen", {""});
    // Sending empties the fields. Closing the form with the back key keeps them, as the back key
    // test checks.
    EXPECT_TRUE(native->feedback().messageField()->toPlainText().isEmpty());
    native->feedback().messageField()->setPlainText("谢谢");
    press(form, "提交");
    const auto lines = readLines(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["message"], "录音按钮\n有时没有反应");
    EXPECT_EQ(lines[0]["contact"], "parent@example.com");
    EXPECT_EQ(lines[1]["message"], "谢谢");
    // The contact field was not filled in again, so the record has no contact at all.
    EXPECT_FALSE(lines[1].contains("contact"));
}

TEST_F(ExpandNativeTest, AlertDialogsAnswerWithTheirOwnNumber)
{
    const kp::Value first = call("AlertDialog", {"标题", "第一条消息", "好的", "取消"});
    const kp::Value second = call("AlertDialog", {"", "第二条消息", "知道了", ""});
    ASSERT_TRUE(first.is_number_integer());
    ASSERT_NE(first, second);
    // A copy of the list, so the indices below still hold while the presses remove dialogs from
    // the native side's own.
    auto open = native->openDialogs();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->title(), "标题");
    EXPECT_EQ(open[0]->message(), "第一条消息");
    EXPECT_NE(open[0]->button("取消"), nullptr);
    EXPECT_EQ(open[1]->button("取消"), nullptr) << "no cancel text, no cancel button";

    // Answered newest first, so that the numbers cannot match merely by the order of opening: the
    // second dialog's confirm arrives before the first one's cancel.
    press(open[1], "知道了");
    press(open[0], "取消");
    EXPECT_EQ(status, (std::vector<std::string>{"AlertEventConfirm " + second.dump(), "AlertEventCancel " + first.dump()}));
    EXPECT_TRUE(native->openDialogs().empty());
}

} // namespace

namespace {

// Escape to the widget with the focus, as the application delivers a key press.
void backKey(kp::NativeWindow& window)
{
    // QTest sends the key straight to the widget it is given, so the target has to be the one with
    // the focus. With no focus anywhere the window itself gets the key.
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : &window, Qt::Key_Escape);
}

// Over a native dialog the back key is the dialog's: it closes that dialog as
// its cancel would (a forced update stays), and the app hears nothing of it.
TEST_F(ExpandNativeTest, TheBackKeyOverADialogIsTheDialogsOnly)
{
    const auto& profile = kp::DeviceProfile::get("android");
    kp::Engine engine(profile.resolutionX, profile.resolutionY);
    kp::NativeWindow window(engine, profile, false); // shown, so that it takes the focus as a user's window does
    window.show();
    window.activateWindow();
    // The window system activates a window some time after the request, and until then there is no
    // focus widget to send keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    kp::Keys::reset();
    int heard = 0;
    // The listener refers to the local `heard`, and the fixture does not reset Keys, so the reset
    // at the end of the test must stay.
    kp::Keys::addKeyDownListener([&](kp::KeyEvent& e) {
        if (e.keyCode == kp::Keys::BACK)
            ++heard;
    });

    // The feedback form, typed into: closed, and what was typed stays.
    call("FeedbackInit");
    call("FeedbackOpen", {""});
    QPlainTextEdit* message = native->feedback().messageField();
    ASSERT_EQ(QApplication::focusWidget(), message) << "the focus lies in the form";
    QTest::keyClicks(message, "Nice app");
    backKey(window);
    EXPECT_FALSE(native->feedback().isOpen());
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(status.empty());
    // This also proves that the listener works, without which the zero counts in the rest of the
    // test would mean nothing.
    backKey(window);
    EXPECT_EQ(heard, 1) << "with the form closed the app hears the key";
    call("FeedbackOpen", {""});
    EXPECT_EQ(message->toPlainText(), "Nice app");
    press(native->feedback().dialog(), "取消");

    struct Case {
        const char* name;
        std::function<std::string()> open; // the answer the back key gives, if any
        bool staysOpen;
    };
    // The forced update has to come last: it stays open, and each case expects exactly one open
    // dialog. An alert with one button still answers the back key with a cancel, though it has no
    // cancel button.
    const std::vector<Case> cases = {
        {"alert with a cancel button",
         [&] { return "AlertEventCancel " + call("AlertDialog", {"提示", "确定要退出吗？", "确定", "取消"}).dump(); },
         false},
        {"alert with one button",
         [&] { return "AlertEventCancel " + call("AlertDialog", {"", "已保存", "知道了", ""}).dump(); }, false},
        {"optional update",
         [&] {
             call("autoUpdate", {"", "", false});
             return std::string("UpdateDeclined");
         },
         false},
        {"forced update",
         [&] {
             call("forceUpdate", {"", "", true});
             return std::string();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status.clear();
        heard = 0;
        // The dialog opens here, and the expected answer is built from the number the call
        // returns.
        const std::string answer = c.open();
        ASSERT_EQ(native->openDialogs().size(), 1u);
        backKey(window);
        // Deletes the closed dialog now, before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(heard, 0);
        // No answer must compare with an empty list; a list holding one empty string would not be
        // equal to it.
        EXPECT_EQ(status, answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{answer});
        EXPECT_EQ(native->openDialogs().size(), c.staysOpen ? 1u : 0u);
        EXPECT_FALSE(kp::Lifecycle::instance().hasExited());
    }
    // Removes the forced update left by the last case, so that the two dialogs below are the only
    // ones.
    native->openDialogs()[0]->dismiss();

    // Two dialogs: the press closes the top one only.
    status.clear();
    const kp::Value under = call("AlertDialog", {"", "第一条消息", "好的", ""});
    const kp::Value over = call("AlertDialog", {"", "第二条消息", "好的", ""});
    backKey(window);
    EXPECT_EQ(status, std::vector<std::string>{"AlertEventCancel " + over.dump()});
    ASSERT_EQ(native->openDialogs().size(), 1u);
    EXPECT_EQ(native->openDialogs()[0]->message(), "第一条消息");
    // With the top dialog gone, the focus must have passed to the one beneath, or this press would
    // not reach it.
    backKey(window);
    EXPECT_EQ(status.back(), "AlertEventCancel " + under.dump());
    EXPECT_EQ(heard, 0);
    kp::Keys::reset();
}

} // namespace
