// The window as shown (its backing store on the offscreen screen) while the
// native loading indicator, a toast or a dialog stands over the canvas and
// the tree under them changes: every pixel matches a full repaint, when the
// overlays show, while they are up and once they go.
#include "support/ScreenCheck.h"

#include "extensions/expand/ExpandNative.h"
#include "platform/display/Engine.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/native/Canvas.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Scheduler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A popup as the app draws one: a half-dark mask over the screen, a white box, a text.
kp::SpritePtr popup(const std::string& text, std::uint32_t boxColor = 0xFFFFFF)
{
    auto p = std::make_shared<kp::Sprite>();
    auto mask = std::make_shared<kp::Quad>(720, 1280, 0x000000);
    mask->setAlpha(0.6);
    p->addChild(mask);
    auto box = std::make_shared<kp::Quad>(560, 360, boxColor);
    box->setPosition(80, 460);
    p->addChild(box);
    auto line = std::make_shared<kp::TextField>(500, 60, text, "", 30);
    line->setPosition(110, 500);
    p->addChild(line);
    return p;
}

class ScreenUnderOverlays : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Scheduler::instance().reset();
        kp::Lifecycle::instance().reset();
        kp::Folders::setStorageDir(storage.path().toStdString());
        engine.setRoot(root);
        root->addChild(std::make_shared<kp::Quad>(720, 1280, 0x3B9EE3));
        message->setPosition(40, 200);
        root->addChild(message);
        window.show(); // on the offscreen screen: a real backing store
        engine.start();
        native = std::make_unique<kx::ExpandNative>();
        native->setStatusSink([](const std::string&, const std::string&) {});
        step(100);
        ASSERT_TRUE(window.windowHandle() && window.windowHandle()->isExposed());
    }
    void TearDown() override
    {
        native.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine.stop();
        kp::Folders::reset();
        kp::Lifecycle::instance().reset();
        kp::Scheduler::instance().reset();
    }
    // Qt paints what it has pending, then time goes on.
    void step(int ms)
    {
        QCoreApplication::processEvents();
        kp::Scheduler::instance().advance(ms);
    }
    // Qt paints what it has marked (the area an overlay covers or uncovers)
    // now, before the engine's next frame, as a platform's update may come.
    void qtPaintsNow()
    {
        QCoreApplication::processEvents(); // layouts mark what they move
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &request);
    }
    kp::Value call(const std::string& name, std::vector<kp::Value> args = {}) { return native->call(name, args); }

    QTemporaryDir storage;
    const kp::DeviceProfile& profile = kp::DeviceProfile::get("android");
    kp::Engine engine{profile.resolutionX, profile.resolutionY};
    kp::SpritePtr root = std::make_shared<kp::Sprite>();
    std::shared_ptr<kp::TextField> message = std::make_shared<kp::TextField>(640, 60, "", "", 30, 0xFFFFFF);
    kp::NativeWindow window{engine, profile, false};
    std::unique_ptr<kx::ExpandNative> native;
};

} // namespace

TEST_F(ScreenUnderOverlays, APopupClosedAsTheLoadingIndicatorShowsIsGoneAtOnce)
{
    auto confirm = popup("需要下载本单元的内容");
    root->addChild(confirm);
    step(100);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    // The tap that confirms: the popup closes and the indicator shows, between two frames.
    confirm->removeFromParent();
    call("Loading", {"正在请求服务器"});
    qtPaintsNow(); // the panel's area first
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    step(500);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    call("LoadingClose");
    step(100);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
}

TEST_F(ScreenUnderOverlays, APopupReplacedUnderTheIndicatorShowsWholeBeforeAndAfterItHides)
{
    auto confirm = popup("需要下载本单元的内容");
    root->addChild(confirm);
    step(100);
    call("Loading", {"正在请求服务器"});
    step(300); // the indicator turns: its area repaints every frame
    confirm->removeFromParent();
    root->addChild(popup("正在下载 0%", 0xEDEDED));
    step(17);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    call("LoadingClose"); // the service failed: the indicator goes at once
    qtPaintsNow();
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    step(100);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
}

TEST_F(ScreenUnderOverlays, AMessageChangedWhileAnOverlayIsUpShowsAtOnce)
{
    call("Loading", {"正在请求服务器"});
    step(100);
    message->setText("加入失败,请输入正确的班级号");
    qtPaintsNow(); // the spinner turned: its area repaints first
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    step(17);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    call("LoadingClose");
    message->setText("加入班级成功！");
    root->addChild(popup("加入班级成功！"));
    call("Tip", {"加入班级成功！", 2});
    qtPaintsNow(); // where the panel was and where the toast comes
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    step(17);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    step(2100); // the toast goes by itself
    EXPECT_FALSE(native->toast().isShowing());
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
}

TEST_F(ScreenUnderOverlays, AnIndicatorThatGoesBeforeAFrameLeavesNoBox)
{
    auto confirm = popup("需要下载本单元的内容");
    root->addChild(confirm);
    step(100);
    // The service is down: the call fails at once, inside the tap.
    confirm->removeFromParent();
    call("Loading", {"正在请求服务器"});
    qtPaintsNow();
    call("LoadingClose");
    root->addChild(popup("请检查网络连接！"));
    qtPaintsNow();
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    step(17);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
}

TEST_F(ScreenUnderOverlays, AnOverlayHiddenWithoutARepaintIsCaught)
{
    screencheck::Paused paused; // the steps below leave the window stale on purpose
    auto* label = new QLabel("盖住");
    label->setAutoFillBackground(true);
    label->setStyleSheet("background: #ff0000;");
    window.addOverlay(label, QRectF(100, 600, 300, 200));
    step(17);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    window.setUpdatesEnabled(false); // Qt keeps what it shows
    label->hide();
    EXPECT_FALSE(screencheck::windowIsCurrent(window));
    window.setUpdatesEnabled(true);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
}

TEST_F(ScreenUnderOverlays, AChangeTheEngineIsNotToldOfIsCaughtUnderAnOverlay)
{
    // A leaf whose colour changes without a notice.
    class Silent : public kp::DisplayObject {
    public:
        QRgb color = qRgb(250, 250, 250);
        QRectF localBounds() const override { return {0, 0, 200, 200}; }
        void render(kp::Painter& painter, double) override { painter.qpainter().fillRect(localBounds(), QColor(color)); }
    };
    screencheck::Paused paused;
    auto silent = std::make_shared<Silent>();
    silent->setPosition(260, 900);
    root->addChild(silent);
    call("Loading", {"正在请求服务器"});
    step(17);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    silent->color = qRgb(10, 10, 10);
    message->setText("加入失败,请输入正确的班级号"); // a change elsewhere repaints, but not there
    step(17);
    EXPECT_FALSE(screencheck::windowIsCurrent(window));
}

TEST_F(ScreenUnderOverlays, TheStepCheckCatchesAnUnmarkedChangeAloneAndRunsNoEvents)
{
    class Silent : public kp::DisplayObject {
    public:
        QRgb color = qRgb(250, 250, 250);
        QRectF localBounds() const override { return {0, 0, 200, 200}; }
        void render(kp::Painter& painter, double) override { painter.qpainter().fillRect(localBounds(), QColor(color)); }
        void tell() { markChanged(); }
    };
    screencheck::installStepCheck(true); // this test is about the check
    auto silent = std::make_shared<Silent>();
    silent->setPosition(260, 300);
    root->addChild(silent);
    call("Tip", {"加入班级成功！", 2});
    step(17);
    step(17);
    // The only change of the step, with no notice and the toast standing still.
    EXPECT_NONFATAL_FAILURE(
        {
            silent->color = qRgb(10, 10, 10);
            kp::Scheduler::instance().advance(17);
        },
        "differs from a full repaint");
    silent->tell();
    step(17);
    // What the test has queued runs when the test lets it, with the check on or off.
    bool ran = false;
    QMetaObject::invokeMethod(&window, [&ran] { ran = true; }, Qt::QueuedConnection);
    const std::uint64_t paints = engine.paintCount();
    message->setText("加入失败,请输入正确的班级号");
    engine.tapAt({5, 5});
    EXPECT_FALSE(ran);
    EXPECT_EQ(engine.paintCount(), paints) << "the check painted no frame";
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    if (qgetenv("KELTURA_SCREEN_CHECK") == "off")
        kp::Scheduler::instance().setStepObserver(nullptr);
}
