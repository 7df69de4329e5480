// The back key through the native window whichever native widget holds the
// focus: the window itself, a text editor, a web page (Chromium's own widget
// inside the web view) and the cartoon's graphics view. One press is one back
// key; a release or an auto-repeat is none; other keys still reach the widget.
#include "extensions/webview/WebView.h"
#include "platform/display/Engine.h"
#include "platform/display/Sprite.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/DeviceProfile.h"
#include "platform/runtime/Keys.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Scheduler.h"

#include <QGraphicsView>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <functional>

using namespace kp;

namespace {

class BackKeyWidgets : public ::testing::Test {
protected:
    void SetUp() override
    {
        Scheduler::instance().reset();
        Keys::reset();
        engine.setRoot(std::make_shared<Sprite>());
        // A shown window (zoomed to the offscreen desktop) can be active and hold the focus.
        window = std::make_unique<NativeWindow>(engine, profile, false);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 60000));
        Keys::addKeyDownListener([this](KeyEvent& e) {
            if (e.keyCode == Keys::BACK)
                ++backs;
            e.preventDefault();
        });
    }
    void TearDown() override
    {
        window.reset();
        Keys::reset();
        Scheduler::instance().reset();
    }

    // Focus on the widget, as a click into it would leave it.
    static void focus(QWidget* w)
    {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // Press, auto-repeats and release of Escape as the keyboard sends them, to the focused widget.
    static void holdEscape(QWidget* w, int repeats)
    {
        QTest::keyPress(w, Qt::Key_Escape);
        for (int i = 0; i < repeats; ++i) {
            QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), true);
            QCoreApplication::sendEvent(w, &again);
        }
        QTest::keyRelease(w, Qt::Key_Escape);
    }

    const DeviceProfile& profile = DeviceProfile::get("android");
    Engine engine{profile.resolutionX, profile.resolutionY};
    std::unique_ptr<NativeWindow> window;
    int backs = 0;
};

TEST_F(BackKeyWidgets, OnePressIsOneBackKeyInTheWindowTheEditorAndTheVideo)
{
    auto* editor = new QLineEdit;
    window->addOverlay(editor, QRectF(100, 400, 400, 60));
    auto* video = new QGraphicsView;
    window->addOverlay(video, QRectF(0, 600, 720, 400));

    struct Target {
        const char* name;
        QWidget* widget;
    };
    for (const Target& t : {Target{"window", window.get()}, Target{"text editor", editor}, Target{"video", video}}) {
        SCOPED_TRACE(t.name);
        focus(t.widget);
        ASSERT_EQ(QApplication::focusWidget(), t.widget);
        backs = 0;
        QTest::keyClick(t.widget, Qt::Key_Escape);
        EXPECT_EQ(backs, 1);
        holdEscape(t.widget, 3);
        EXPECT_EQ(backs, 2) << "auto-repeats and the release add nothing";
        QTest::keyRelease(t.widget, Qt::Key_Escape);
        EXPECT_EQ(backs, 2);
    }

    // Typing still reaches the editor; the back key leaves its text alone.
    focus(editor);
    QTest::keyClicks(editor, "abc");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), "abc");
}

TEST_F(BackKeyWidgets, OnePressIsOneBackKeyInsideAWebPage)
{
    kx::WebView web; // the app's web view, on the window's overlay
    web.setRect(QRectF(0, 99, 720, 1181));
    web.attach();
    QWebEngineView* view = web.widget();
    ASSERT_TRUE(window->hasOverlay(view));
    bool loaded = false;
    QObject::connect(view, &QWebEngineView::loadFinished, [&](bool ok) { loaded = ok; });
    // The page counts the keys it is given.
    view->setHtml("<html><body><input id='i'><script>var keys = 0;"
                  "document.addEventListener('keydown', function() { keys++; });</script></body></html>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->focusProxy() != nullptr; }, 60000));
    QWidget* page = view->focusProxy();
    focus(page);
    ASSERT_EQ(QApplication::focusWidget(), page) << "the focus lies inside the web view";

    auto keysInPage = [&] {
        std::optional<int> n;
        view->page()->runJavaScript("keys", [&](const QVariant& v) { n = v.toInt(); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return n.has_value(); }, 60000));
        return n.value_or(-1);
    };
    // A key that is not the back key goes to the page, and back from it unhandled.
    QTest::keyClick(page, Qt::Key_A);
    ASSERT_TRUE(QTest::qWaitFor([&] { return keysInPage() == 1; }, 60000)) << "the page hears other keys";

    QTest::keyClick(page, Qt::Key_Escape);
    EXPECT_EQ(backs, 1);
    holdEscape(page, 3);
    // The page's own round trip ends before its answer to the script: anything it
    // handed back unhandled has arrived by then.
    EXPECT_EQ(keysInPage(), 1) << "the back key is not the page's";
    EXPECT_EQ(backs, 2);
}

} // namespace

namespace {

// A page opened over a focused text editor, as from the registration screen:
// the web view must leave the window as it is. Were its native window made
// anew for the page's GPU drawing, the X server's focus would die with the old
// one: the app is deactivated, the engine stops drawing, and the screens the
// back key shows never appear until a click.
TEST_F(BackKeyWidgets, APageOverAFocusedEditorKeepsTheWindowActive)
{
    Lifecycle::instance().reset();
    int away = 0;
    Lifecycle::instance().onDeactivate([&] { ++away; });
    QWindow* handle = window->windowHandle();
    const WId native = window->winId();

    auto* editor = new QLineEdit;
    window->addOverlay(editor, QRectF(100, 200, 500, 70));
    focus(editor);
    QTest::keyClicks(QApplication::focusWidget(), "pupil");
    ASSERT_EQ(editor->text(), "pupil");

    kx::WebView web;
    web.setRect(QRectF(0, 99, 720, 1181));
    web.attach();
    window->removeOverlay(editor); // the registration screen leaves, its editor with it
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowHandle(), handle) << "the window was made anew";
    EXPECT_EQ(window->winId(), native);
    EXPECT_EQ(away, 0) << "the app was deactivated";
    EXPECT_TRUE(window->isActiveWindow());

    // Each press is heard, from whichever widget the application gives the key.
    for (int press = 1; press <= 2; ++press) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : window.get(), Qt::Key_Escape);
        EXPECT_EQ(backs, press);
    }
    delete editor;
    Lifecycle::instance().reset();
}

} // namespace
