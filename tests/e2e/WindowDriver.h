#pragma once
// Drives the whole app in its real native window as a pupil would: taps are
// mouse presses and releases at the window position of what is tapped (found
// from the display objects' bounds, at the window's zoom), text is typed into
// the native editors, and the back key is Escape to whichever widget of the
// window has the focus. Headless (offscreen), input goes to the widgets; on
// an X server (Screen::X), the window is shown and zoomed as on a desktop and
// input goes through the server (XTest), which routes it to what lies there
// and has the focus.
//   WindowDriver app;
//   app.start(storageDir, service);           // as the keltura program starts
//   app.tapText("注 册");
//   app.typeInto(*view.usernameInput, "pupil");
//   app.back();
//   app.step("registered");                   // log line, checks after the step
// App time runs on the manual clock: advance(ms) moves it in frames; while the
// service or the recogniser works, waitUntil() moves it along with wall time
// (bounded), as the app's clock would run meanwhile.
#include "support/AppStart.h"
#include "support/XInput.h"
#include "app/AppScreens.h"
#include "app/Main.h"
#include "app/StartClass.h"
#include "app/StartUpServices.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/Statement.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/view/IScreenNavigator.h"
#include "extensions/Register.h"
#include "platform/controls/TextInput.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Engine.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/native/Canvas.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scheduler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class WindowDriver {
public:
    enum class Screen { HEADLESS, X };

    ~WindowDriver() { stop(); }

    // The app as the keltura program runs it, on the manual clock. Extra options
    // go to the runtime as on the command line.
    void start(const QString& storage, const std::vector<std::string>& options, Screen screen = Screen::HEADLESS)
    {
        onX_ = screen == Screen::X;
        std::vector<std::string> args{"keltura", "--app", KELTURA_APP_DIR, "--storage", storage.toStdString()};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        kp::Runtime::init(int(argv.size()), argv.data());
        kp::Lifecycle::instance().setQuitsApplication(false);
        const kp::DeviceProfile& device = kp::Device::current();
        engine_ = std::make_unique<kp::Engine>(device.resolutionX, device.resolutionY);
        window_ = std::make_unique<kp::NativeWindow>(*engine_, device, !onX_);
        window_->show();
        if (onX_) {
            ASSERT_TRUE(support::XInput::available()) << "not on an X server";
            qApp->installEventFilter(&input_); // the window's own handle is made anew for the first web page
            // No window manager: the window takes the X focus itself.
            window_->activateWindow();
            ASSERT_TRUE(waitUntil([&] { return window_->windowHandle()->isExposed() && window_->isActiveWindow(); },
                                  30000))
                << "the window never showed with the focus";
        }
        kx::registerAll();
        StartUpServices::install();
        AppScreens::install();
        main_ = std::make_unique<Main>();
        main_->addedToStage(window_.get());
    }

    void stop()
    {
        if (!main_)
            return;
        main_.reset();
        StartUpServices::reset();
        support::resetManagers();
        StartClass::managers() = {};
        StartClass::resetScreenTable();
        Framework::reset();
        UiManager::reset();
        Messager::getInstance().removeAllListeners();
        qApp->removeEventFilter(&input_);
        window_.reset();
        engine_.reset();
        kp::Settings::reset();
        kp::KeyValueStore::forgetAll();
        kp::Scheduler::instance().reset();
        kp::Lifecycle::instance().reset();
    }

    kp::NativeWindow& window() { return *window_; }
    kp::Engine& engine() { return *engine_; }
    static std::string current() { return Framework::currentId.value_or(""); }
    template <class View> static View& screen(const char* id)
    {
        auto* view = dynamic_cast<View*>(Framework::navigator()->getScreen(id));
        EXPECT_NE(view, nullptr) << id;
        return *view;
    }

    // ---- time

    // App time in frames of 16 ms, Qt's events heard between them.
    void advance(int ms)
    {
        for (int left = ms; left > 0; left -= 16) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            kp::Scheduler::instance().advance(std::min(left, 16));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // Until done() holds, on app time only (frames of 16 ms), at most appMs of it.
    bool runUntil(const std::function<bool()>& done, int appMs)
    {
        for (int t = 0; !done() && t < appMs; t += 16)
            advance(16);
        return done();
    }
    // Until done() holds or the wall-clock bound passes; app time follows wall time meanwhile.
    bool waitUntil(const std::function<bool()>& done, int boundMs = 120000)
    {
        QElapsedTimer wall;
        wall.start();
        qint64 last = 0;
        while (!done() && wall.elapsed() < boundMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            // App time never runs ahead of wall time (a frame at most per turn).
            const int step = int(std::min<qint64>(wall.elapsed() - last, 16));
            if (step <= 0)
                continue;
            last += step;
            kp::Scheduler::instance().advance(step);
        }
        return done();
    }
    // Until the screen is shown and its slide has ended (its hooks have run).
    bool reach(const char* id)
    {
        const bool shown = waitUntil([&] { return current() == id; });
        advance(600);
        return shown && current() == id;
    }

    // ---- finding what is on screen

    // Every shown text field (its whole parent chain visible) whose plain text is `text`, top-most last.
    std::vector<kp::DisplayObject*> textsOnScreen(const std::string& text)
    {
        std::vector<kp::DisplayObject*> out;
        collect(&engine_->stage(), [&](kp::DisplayObject& o) {
            auto* field = dynamic_cast<kp::TextField*>(&o);
            return field && field->plainText() == text;
        }, out);
        return out;
    }
    template <class T> std::vector<T*> shown()
    {
        std::vector<kp::DisplayObject*> found;
        collect(&engine_->stage(), [](kp::DisplayObject& o) { return dynamic_cast<T*>(&o) != nullptr; }, found);
        std::vector<T*> out;
        for (auto* o : found)
            out.push_back(dynamic_cast<T*>(o));
        return out;
    }
    bool showsText(const std::string& text) { return !textsOnScreen(text).empty(); }
    // A visible native label of the overlay (toast, loading indicator) with this text.
    bool overlayShows(const QString& text) const
    {
        for (QLabel* l : window_->findChildren<QLabel*>())
            if (l->isVisible() && l->text() == text)
                return true;
        return false;
    }

    // ---- input

    // A tap at a point of the stage: press and release where the window shows it.
    void tapAt(QPointF stagePoint) { clickAt(window_->deviceToWindow(engine_->stageToDevice(stagePoint)).toPoint()); }
    // A press and release at a window position, app time running between them.
    void clickAt(QPoint at)
    {
        if (onX_) {
            support::XInput::moveTo(window_->mapToGlobal(at));
            xInput(QEvent::MouseButtonPress, [] { support::XInput::button(true); });
            advance(32);
            xInput(QEvent::MouseButtonRelease, [] { support::XInput::button(false); });
        } else {
            QTest::mouseMove(window_->canvas(), at);
            QTest::mousePress(window_->canvas(), Qt::LeftButton, {}, at);
            advance(32);
            QTest::mouseRelease(window_->canvas(), Qt::LeftButton, {}, at);
        }
        releasedAt_ = kp::Scheduler::instance().now();
        advance(32);
    }
    // A click on a widget of the window at a point of its own.
    void clickOn(QWidget& w, QPoint at)
    {
        if (onX_)
            clickAt(window_->mapFromGlobal(w.mapToGlobal(at)));
        else
            QTest::mouseClick(&w, Qt::LeftButton, {}, at);
    }
    // A click at a point of the screen in device pixels on whatever native
    // widget the window shows there.
    void clickOnScreen(QPointF device)
    {
        const QPoint at = window_->deviceToWindow(device).toPoint();
        QWidget* under = window_->childAt(at);
        ASSERT_NE(under, nullptr) << "nothing at (" << at.x() << ", " << at.y() << ")";
        clickOn(*under, under->mapFrom(window_.get(), at));
    }
    bool onX() const { return onX_; }
    // App time of the last tap's release (when a tap takes effect).
    std::int64_t releasedAt() const { return releasedAt_; }
    // A tap on the middle of what the object shows; the touch must reach it there.
    void tap(kp::DisplayObject& target)
    {
        const QRectF box = target.getBounds(&engine_->stage());
        ASSERT_FALSE(box.isEmpty()) << "nothing to tap";
        kp::DisplayObject* hit = engine_->stage().hitTest(box.center(), true);
        ASSERT_NE(hit, nullptr) << "nothing takes a touch there";
        EXPECT_EQ(topOf(hit), topOf(&target)) << "something else lies over it";
        tapAt(box.center());
    }
    void tapText(const std::string& text)
    {
        auto found = textsOnScreen(text);
        ASSERT_FALSE(found.empty()) << "\"" << text << "\" is not on the screen (" << current() << ")";
        tap(*found.back());
    }
    // Taps the input so its native editor opens, and types into that editor.
    void typeInto(kp::TextInput& input, const std::string& text)
    {
        tap(input);
        ASSERT_NE(input.editor(), nullptr) << "the tap opened no editor";
        ASSERT_TRUE(input.editor()->isVisible());
        input.editor()->selectAll();
        type(input.editor(), QString::fromStdString(text));
        advance(32);
        EXPECT_EQ(input.text(), text);
    }
    // Letters as key presses (through the X server to the focus, or to the
    // widget); other characters as an input method commits them.
    void type(QWidget* to, const QString& text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128 && onX_) {
                xInput(QEvent::KeyPress, [c] { support::XInput::key(c.unicode(), true); });
                xInput(QEvent::KeyRelease, [c] { support::XInput::key(c.unicode(), false); });
            } else if (c.unicode() < 128) {
                QTest::keyClicks(to, QString(c));
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(c));
                QCoreApplication::sendEvent(onX_ ? QApplication::focusWidget() : to, &commit);
            }
        }
    }
    // A click on a native button of the overlay (a dialog's) with this text.
    void tapNative(const QString& text)
    {
        for (QAbstractButton* b : window_->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->text() == text) {
                clickOn(*b, b->rect().center());
                advance(100);
                return;
            }
        ADD_FAILURE() << "no native button " << text.toStdString();
    }
    // The back key, to the widget of the window that holds the focus: a press and
    // a release, Qt's events heard, app time left where it is.
    void back()
    {
        if (onX_) {
            constexpr unsigned ESCAPE = 0xff1b;
            xInput(QEvent::KeyPress, [] { support::XInput::key(ESCAPE, true); });
            xInput(QEvent::KeyRelease, [] { support::XInput::key(ESCAPE, false); });
        } else {
            QWidget* focused = window_->focusWidget();
            QTest::keyClick(focused ? focused : window_.get(), Qt::Key_Escape);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    // ---- pictures

    // The widget shows something (the web engine paints a page some time after loading it).
    static bool drawn(QWidget* w)
    {
        const QImage img = w->grab().toImage();
        for (int y = 0; y < img.height(); y += 4)
            for (int x = 0; x < img.width(); x += 4)
                if (img.pixel(x, y) != img.pixel(0, 0))
                    return true;
        return false;
    }

    // The live window's picture, native widgets included: docs/screens/<name>.png with
    // KELTURA_UPDATE_DOCS set, else the build folder; on an X server, as the
    // server shows it (only desktop-* pictures at zoom 0.78 go to docs/).
    QImage picture(const QString& name)
    {
        // The desktop's pictures are those of the most common screen (zoom about 0.78).
        const bool docs = qEnvironmentVariableIsSet("KELTURA_UPDATE_DOCS") &&
                          (!onX_ || (name.startsWith("desktop-") && std::abs(window_->zoom() - 0.776) < 0.01));
        const QString dir = docs ? QStringLiteral(KELTURA_SOURCE_DIR "/docs/screens")
                                 : QStringLiteral(KELTURA_BINARY_DIR "/docs/screens");
        QDir().mkpath(dir);
        QImage shot = window_->shownImage(); // the window's backing store, as the pupil sees it
        if (onX_) // as the X server shows it
            shot = support::XInput::rootPicture(QRect(window_->mapToGlobal(QPoint(0, 0)), window_->size()));
        EXPECT_TRUE(shot.save(dir + "/" + name + ".png"));
        return shot;
    }

private:
    // Counts the input the app gets (from the X server).
    struct InputSeen : QObject {
        std::map<int, int> count;
        bool eventFilter(QObject*, QEvent* e) override
        {
            ++count[e->type()];
            return false;
        }
    };
    // Sends input through the X server and waits (bounded, wall time) until the window has it.
    void xInput(QEvent::Type type, const std::function<void()>& send)
    {
        // With no window manager to hand the focus back (should Qt make the
        // window anew), the window takes it again, as a desktop would give it.
        if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && !window_->isActiveWindow()) {
            window_->activateWindow();
            EXPECT_TRUE(waitUntil([&] { return window_->isActiveWindow(); }, 20000)) << "the window has no focus";
        }
        const int before = input_.count[type];
        send();
        QElapsedTimer wall;
        wall.start();
        while (input_.count[type] == before && wall.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        EXPECT_GT(input_.count[type], before) << "the window never got the input";
    }

    static bool shownChain(const kp::DisplayObject& o)
    {
        for (const kp::DisplayObject* p = &o; p; p = p->parent())
            if (!p->visible() || p->alpha() <= 0.0)
                return false;
        return true;
    }
    static void collect(kp::DisplayObject* o, const std::function<bool(kp::DisplayObject&)>& match,
                        std::vector<kp::DisplayObject*>& out)
    {
        if (!o->visible() || o->alpha() <= 0.0)
            return;
        if (match(*o) && shownChain(*o))
            out.push_back(o);
        if (auto* c = dynamic_cast<kp::DisplayObjectContainer*>(o))
            for (const auto& child : c->children())
                collect(child.get(), match, out);
    }
    // The stage's child that holds the object (a screen's root, a popup, the menu).
    const kp::DisplayObject* topOf(const kp::DisplayObject* o) const
    {
        while (o && o->parent() && o->parent() != &engine_->stage())
            o = o->parent();
        return o;
    }

    std::unique_ptr<kp::Engine> engine_;
    std::unique_ptr<kp::NativeWindow> window_;
    std::unique_ptr<Main> main_;
    std::int64_t releasedAt_ = 0;
    bool onX_ = false;
    InputSeen input_;
};
