/*
 * Puts a NativeWindow around an Engine with the android resolution and checks what comes out:
 * screenshot pixels, touches on a sprite, the placing and scaling of overlay widgets, key and
 * lifecycle callbacks, and the number of paints. The fixture keeps the engine and its root sprite,
 * and each test adds content to that root. Each test builds its window on the stack, so it is gone
 * before TearDown resets the shared singletons and before the engine dies. Only the mouse test
 * passes false to the constructor, to get a window fitted to the desktop; the others pass true.
 */
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"
#include "platform/native/Canvas.h"
#include "platform/native/NativeWindow.h"
#include "platform/native/OverlayZoom.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Keys.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Scheduler.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace kp;

namespace {
class Window : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are process-wide, so what an earlier test left in them would reach this one.
        Scheduler::instance().reset();
        Lifecycle::instance().reset();
        Keys::reset();
        root = std::make_shared<Sprite>();
        engine.setRoot(root);
    }
    void TearDown() override
    {
        // Listeners added by a test body capture its locals by reference, and those are dead by
        // now, so none may be called from here on.
        Keys::reset();
        Lifecycle::instance().reset();
        Scheduler::instance().reset();
    }
    // Must stay above the engine: members are built in declaration order, and the engine's
    // initializer reads the resolution from here.
    const DeviceProfile& profile = DeviceProfile::get("android");
    Engine engine{profile.resolutionX, profile.resolutionY};
    SpritePtr root;
};
} // namespace

TEST_F(Window, HeadlessScreenshotHoldsEngineAndOverlaysInDevicePixels)
{
    NativeWindow window(engine, profile, true);
    window.show();
    EXPECT_EQ(window.zoom(), 1.0);
    root->addChild(std::make_shared<Quad>(720, 1280, 0x00FF00));
    auto* label = new QLabel;
    label->setAutoFillBackground(true);
    label->setStyleSheet("background: #ff0000;");
    window.addOverlay(label, QRectF(100, 1000, 200, 100));
    EXPECT_TRUE(window.hasOverlay(label));
    EXPECT_EQ(label->parent(), &window);

    QImage shot = window.screenshot();
    ASSERT_EQ(shot.size(), QSize(720, 1280));
    // The label covers x 100 to 299 and y 1000 to 1099. The first point lies inside it, the second
    // 50 pixels to its left and the third 10 above it, so a shifted or stretched overlay shows up
    // as the wrong colour.
    EXPECT_EQ(QColor(shot.pixel(150, 1050)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(50, 1050)), QColor(0, 255, 0));
    EXPECT_EQ(QColor(shot.pixel(150, 990)), QColor(0, 255, 0));

    // Removal leaves the widget without a parent, so the test has to delete it. While it was an
    // overlay, the window as its parent would have done that.
    window.removeOverlay(label);
    EXPECT_EQ(label->parent(), nullptr);
    EXPECT_EQ(QColor(window.screenshot().pixel(150, 1050)), QColor(0, 255, 0));
    delete label;
}

namespace {
// A full-window mask as the native dialogs paint it: half-transparent black, no background of its own.
class Mask : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 128)); }
};
} // namespace

TEST_F(Window, ScreenshotShowsTheScreenThroughATranslucentOverlay)
{
    NativeWindow window(engine, profile, true);
    window.show();
    root->addChild(std::make_shared<Quad>(720, 1280, 0x00FF00));
    auto* mask = new Mask;
    window.addOverlay(mask, QRectF(0, 0, 720, 1280));
    // Alpha 128 lets 127/255 of what lies below through, so green 255 becomes 127. A grey widget
    // background under the mask would add red and blue, and a black one would swallow the green.
    const QColor seen(window.screenshot().pixel(360, 640));
    EXPECT_EQ(seen.red(), 0);
    EXPECT_EQ(seen.blue(), 0);
    EXPECT_NEAR(seen.green(), 127, 2) << "the green screen under the mask, darkened by half";
    window.removeOverlay(mask);
    delete mask;
}

TEST_F(Window, ZoomedWindowTurnsMouseIntoTouchesInStageCoordinates)
{
    NativeWindow window(engine, profile, false); // the offscreen desktop is small: zoomed down
    window.show();
    // The rest proves nothing at zoom 1, where window and stage coordinates are the same.
    ASSERT_LT(window.zoom(), 1.0);
    EXPECT_EQ(window.width(), qRound(720 * window.zoom()));
    auto pad = std::make_shared<Quad>(200, 200);
    pad->setPosition(400, 800);
    root->addChild(pad);
    std::vector<std::pair<TouchPhase, QPointF>> seen;
    // getTouch gives null when no touch concerns the pad; such events are left out.
    pad->addEventListener(Event::TOUCH, [&](Event& e) {
        if (const Touch* t = static_cast<TouchEvent&>(e).getTouch(pad.get()))
            seen.emplace_back(t->phase(), t->getLocation(pad.get()));
    });
    // Stage point (450, 900) is (50, 100) inside the pad, which sits at (400, 800). Rounding to a
    // whole window pixel shifts it a little: at zoom 0.5, one window pixel is two stage units,
    // hence the tolerance below.
    const QPoint at = window.deviceToWindow(QPointF(450, 900)).toPoint();
    QTest::mouseMove(window.canvas(), at);
    QTest::mousePress(window.canvas(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(window.canvas(), Qt::LeftButton, {}, at);
    // The mouse move may add entries of its own, so the press and the release are read from the
    // end.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2].first, TouchPhase::BEGAN);
    EXPECT_EQ(seen.back().first, TouchPhase::ENDED);
    // Within one window pixel of the point, in the pad's own units.
    EXPECT_NEAR(seen.back().second.x(), 50, 1 / window.zoom() + 0.01);
    EXPECT_NEAR(seen.back().second.y(), 100, 1 / window.zoom() + 0.01);

    // Overlays follow the zoom.
    auto* w = new QWidget;
    window.addOverlay(w, QRectF(0, 640, 720, 640));
    EXPECT_NEAR(w->geometry().y(), 640 * window.zoom(), 1);
    EXPECT_NEAR(w->geometry().width(), window.width(), 1);
}

// What the overlay layer zooms of a widget made in device pixels, and that
// zooming again neither compounds nor loses what the widget changed itself.
TEST_F(Window, OverlayContentIsDrawnAtTheWindowsZoom)
{
    NativeWindow window(engine, profile, true);
    window.setZoom(0.5);
    EXPECT_EQ(window.size(), QSize(360, 640));
    auto* panel = new QWidget;
    panel->setStyleSheet("QLabel { font-size: 26px; padding: 10px 24px; border: 1px solid red; }");
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 24, 20, 40);
    column->setSpacing(16);
    auto* label = new QLabel("再按一次退出", panel);
    label->setMinimumHeight(64);
    column->addWidget(label);
    auto* view = new QGraphicsView;
    window.addOverlay(panel, QRectF(0, 0, 720, 400));
    window.addOverlay(view, QRectF(0, 400, 720, 880));

    // Lengths are halved, 26 to 13, 10 to 5 and 24 to 12, but the one-pixel border keeps its
    // width.
    EXPECT_EQ(panel->styleSheet(), "QLabel { font-size: 13px; padding: 5px 12px; border: 1px solid red; }");
    EXPECT_EQ(column->contentsMargins(), QMargins(10, 12, 10, 20));
    EXPECT_EQ(column->spacing(), 8);
    EXPECT_EQ(label->minimumHeight(), 32);
    // A graphics view is scaled through its transform, so its scene can keep device units.
    EXPECT_EQ(view->transform(), QTransform::fromScale(0.5, 0.5));
    EXPECT_EQ(zoomOf(label), 0.5);
    // Qt applies style sheet fonts when a widget is polished; before that, font() may still give
    // the default. Zoomed twice, 26 would end near 6 instead of 13.
    label->ensurePolished();
    EXPECT_EQ(label->font().pixelSize(), 13) << "a font from a style sheet is zoomed once";
    // A font set in code, and set again for a new place.
    auto* editor = new QLineEdit;
    QFont f = editor->font();
    f.setPixelSize(30);
    editor->setFont(f);
    window.addOverlay(editor, QRectF(100, 100, 400, 80));
    EXPECT_EQ(editor->font().pixelSize(), 15);
    f.setPixelSize(40);
    // 40 is not the 15 that the zoom left behind, so it counts as the editor's new own size and
    // placing gives 20. The second placing finds that 20 unchanged and must not make it 10.
    editor->setFont(f);
    window.placeOverlay(editor, QRectF(100, 200, 400, 80));
    EXPECT_EQ(editor->font().pixelSize(), 20);
    window.placeOverlay(editor, QRectF(100, 300, 400, 80));
    EXPECT_EQ(editor->font().pixelSize(), 20) << "placed again, not zoomed twice";

    // Again, then back to 1: from the widget's own values each time.
    window.addOverlay(panel, QRectF(0, 0, 720, 400));
    // The panel was already an overlay. Its spacing of 16 gives 8 again; working from the current
    // value would give 4.
    EXPECT_EQ(column->spacing(), 8);
    window.setZoom(1.0);
    EXPECT_EQ(panel->styleSheet(), "QLabel { font-size: 26px; padding: 10px 24px; border: 1px solid red; }");
    EXPECT_EQ(column->contentsMargins(), QMargins(20, 24, 20, 40));
    EXPECT_EQ(label->minimumHeight(), 64);
    EXPECT_EQ(view->transform(), QTransform());
    EXPECT_EQ(editor->font().pixelSize(), 40);

    // A value the widget set itself meanwhile is its own from then on.
    window.setZoom(0.5);
    // The zoom had left 32 here. The 100 set now replaces the original 64 as the own value, so it
    // becomes 50 at half zoom and 100 at full zoom.
    label->setMinimumHeight(100);
    window.addOverlay(panel, QRectF(0, 0, 720, 400));
    EXPECT_EQ(label->minimumHeight(), 50);
    window.setZoom(1.0);
    EXPECT_EQ(label->minimumHeight(), 100);
}

TEST_F(Window, EscapeIsTheBackKeyAndFocusDrivesTheLifecycle)
{
    NativeWindow window(engine, profile, true);
    window.show();
    std::vector<int> keys;
    Keys::addKeyDownListener([&](KeyEvent& e) { keys.push_back(e.keyCode); });
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_A);
    // One entry means that the release of Escape adds nothing and that the A key is not passed on
    // to Keys.
    EXPECT_EQ(keys, (std::vector<int>{Keys::BACK}));

    int deactivations = 0, activations = 0;
    // Added after show(), so the counts hold only what the two events below cause.
    Lifecycle::instance().onDeactivate([&] { ++deactivations; });
    Lifecycle::instance().onActivate([&] { ++activations; });
    // Sent by hand, so the test does not depend on the desktop giving or taking the focus.
    QEvent off(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&window, &off);
    EXPECT_FALSE(Lifecycle::instance().isActive());
    QEvent on(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &on);
    EXPECT_TRUE(Lifecycle::instance().isActive());
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(activations, 1);
}

TEST_F(Window, FramesRepaintTheCanvasOnlyAfterChanges)
{
    NativeWindow window(engine, profile, true);
    window.show();
    auto q = std::make_shared<Quad>(10, 10);
    root->addChild(q);
    engine.start();
    Scheduler::instance().advance(17);
    // Paint events arrive through the event loop, so the count is read only after it has run.
    QCoreApplication::processEvents();
    const auto painted = engine.paintCount();
    EXPECT_GT(painted, 0u);
    Scheduler::instance().advance(100);
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.paintCount(), painted);
    q->setX(5);
    Scheduler::instance().advance(17);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // One change gives exactly one more paint, measured from the count taken before the idle
    // stretch.
    EXPECT_EQ(engine.paintCount(), painted + 1);
    EXPECT_FALSE(engine.needsRepaint());
}
