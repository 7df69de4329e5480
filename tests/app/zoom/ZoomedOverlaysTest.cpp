// The native overlays in the app's real window on a private X server whose
// screen zooms the window (1920 x 1080: about 0.78; 1366 x 768: 0.55): each overlay shows its
// zoom-1 picture scaled (within resampling), read back from the X server, and
// the cartoon's bar works where the scaled picture shows it, with clicks
// through the X server.
#include "app/screens/units/CartoonFixture.h"
#include "app/view/element/ControlBarMc.h"
#include "app/view/element/SwfPlayer.h"
#include "extensions/expand/FeedbackForm.h"
#include "extensions/expand/LoadingIndicator.h"
#include "extensions/expand/Toast.h"
#include "extensions/overlay/NativeDialog.h"
#include "extensions/social/WebAuthorizationPage.h"
#include "extensions/webview/WebView.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Quad.h"
#include "platform/movie/Clip.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"
#include "support/ScreenCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWebEngineView>

#include <cmath>
#include <functional>

namespace {

// How far a picture drawn at the zoom may lie from the zoom-1 picture scaled:
// text is laid out and hinted anew at its zoomed size, so its glyphs may
// stand a few pixels off and edges fall on other pixels. Both pictures are
// softened over 7 x 7 pixels, then compared.
struct Likeness {
    double mean = 0;     // mean difference, 0-255
    double farShare = 0; // share of pixels more than kFar apart
    std::string text() const { return "mean " + std::to_string(mean) + ", far " + std::to_string(farShare); }
};
constexpr int kSoften = 3; // pixels each side
constexpr int kFar = 48;
// Drawn at the zoom, the overlays lie within a mean of 6 and 3 % far (an
// editor's line of text, the densest); drawn at 1:1 in the zoomed window,
// the nearest (the loading indicator) lies at 12 and 10 %.
constexpr double kMaxMean = 8;
constexpr double kMaxFarShare = 0.05;

// A box blur, one direction at a time.
QImage softened(const QImage& in)
{
    QImage img = in.convertToFormat(QImage::Format_RGB32);
    for (int pass = 0; pass < 2; ++pass) {
        QImage out(img.size(), QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                int r = 0, g = 0, b = 0, n = 0;
                for (int d = -kSoften; d <= kSoften; ++d) {
                    const int sx = pass == 0 ? std::clamp(x + d, 0, img.width() - 1) : x;
                    const int sy = pass == 1 ? std::clamp(y + d, 0, img.height() - 1) : y;
                    const QRgb p = img.pixel(sx, sy);
                    r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
                }
                out.setPixel(x, y, qRgb(r / n, g / n, b / n));
            }
        img = out;
    }
    return img;
}

Likeness likeness(const QImage& shown, const QImage& expected, QRect area)
{
    area &= shown.rect() & expected.rect();
    const QImage a = softened(shown.copy(area)), b = softened(expected.copy(area));
    Likeness l;
    long far = 0;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            sum += d;
            far += d > kFar;
        }
    const double n = std::max(1, a.width() * a.height());
    l.mean = sum / n;
    l.farShare = far / n;
    return l;
}

bool alike(const Likeness& l) { return l.mean <= kMaxMean && l.farShare <= kMaxFarShare; }

class Zoomed : public unitstest::CartoonFixture {
protected:
    Zoomed() : CartoonFixture(101, "cartoon.swf") {}
    void SetUp() override
    {
        CartoonFixture::SetUp();
        ASSERT_EQ(QGuiApplication::platformName(), "xcb") << "this test runs in its own X server";
        window.reset(); // the fixture's headless one
        window = std::make_unique<kp::NativeWindow>(*engine, kp::Device::current(), false);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        zoom = window->zoom();
        // The screen's height, less room for a frame: about 0.78 on 1920 x 1080, 0.55 on 1366 x 768.
        const QSize screen = QGuiApplication::primaryScreen()->size();
        ASSERT_NEAR(zoom, screen.height() * 0.92 / 1280, 0.005);
        ASSERT_LT(zoom, 0.8);
    }
    void TearDown() override
    {
        dialog.reset();
        toast.reset();
        loading.reset();
        web.reset();
        qq.reset();
        if (input)
            input->removeFromParent(true);
        input.reset();
        CartoonFixture::TearDown();
    }
    // Runs Qt's events (not the manual clock) until done() or a bound that only
    // keeps a broken X server from hanging the test.
    static bool waitEvents(const std::function<bool()>& done, int ms = 20000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return done();
    }
    // A click of the X server's pointer at a position of the window.
    bool clickAt(QPointF windowPos)
    {
        QProcess xdo;
        xdo.start("xdotool", {"mousemove", "--window", QString::number(window->winId()),
                              QString::number(qRound(windowPos.x())), QString::number(qRound(windowPos.y())),
                              "click", "1"});
        return xdo.waitForFinished(30000) && xdo.exitStatus() == QProcess::NormalExit && xdo.exitCode() == 0;
    }
    // Where the window shows a point of the device's screen (the player lies at 0, 0).
    QPointF shownAt(QPointF device) const { return window->deviceToWindow(device); }

    SwfPlayer& loadedCartoon()
    {
        UiManager::playVideo(url);
        SwfPlayer& p = *UiManager::swfPlayer();
        advance(0);
        EXPECT_TRUE(p.isLoaded());
        advance(CartoonPlayer::FADE_MS + 50);
        return p;
    }

    // An overlay made at zoom 1 gives the picture to compare with: a full
    // repaint of the window. The same overlay made anew at the real zoom must
    // show that picture scaled, as the X server shows it, once it has settled.
    void expectScaledPicture(const char* name, const std::function<QWidget*()>& make, const std::function<void()>& drop)
    {
        QImage zoomOne;
        QRect area;
        {
            SCOPED_TRACE(name);
            // The window at zoom 1 is taller than the X server's screen, whose
            // picture of it is cut there: the per-step check waits for the real zoom.
            screencheck::Paused offScreen;
            setZoom(1.0);
            const QImage without = window->repaintedImage();
            QWidget* overlay = make();
            ASSERT_TRUE(overlay && overlay->isVisible() && window->hasOverlay(overlay));
            area = window->overlayRect(overlay).toAlignedRect();
            zoomOne = settled(without, area);
            drop();
        }
        setZoom(zoom);
        QWidget* overlay = make();
        ASSERT_TRUE(overlay && overlay->isVisible()) << name;
        const QRect zoomedArea =
            QRectF(shownAt(area.topLeft()), shownAt(area.bottomRight() + QPoint(1, 1))).toAlignedRect();
        QImage shown, expected;
        Likeness l;
        // A web page draws in a process of its own: its picture comes when it comes.
        waitEvents([&] {
            QTest::qWait(50);
            shown = window->shownImage();
            expected = zoomOne.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            l = likeness(shown, expected, zoomedArea);
            return alike(l);
        });
        const QString dir = QStringLiteral(KELTURA_BINARY_DIR "/zoomed-overlays/%1").arg(zoom, 0, 'f', 2);
        QDir().mkpath(dir);
        shown.save(dir + "/" + name + "-shown.png");
        expected.save(dir + "/" + name + "-expected.png");
        EXPECT_TRUE(alike(l)) << name << ": " << l.text() << "; pictures in " << dir.toStdString();
        std::printf("%s at zoom %.3f: %s\n", name, zoom, l.text().c_str());
        if (qEnvironmentVariableIsSet("KELTURA_UPDATE_DOCS") && QGuiApplication::primaryScreen()->size() == QSize(1920, 1080))
            shown.save(QStringLiteral(KELTURA_SOURCE_DIR "/docs/screens/zoomed-%1.png").arg(name));
        drop();
    }
    void setZoom(double z)
    {
        window->setZoom(z);
        const QSize size(qRound(window->deviceSize().width() * z), qRound(window->deviceSize().height() * z));
        // The X server resizes the window and tells Qt so.
        ASSERT_TRUE(waitEvents([&] { return window->size() == size; }));
    }
    // The window's full repaint once the overlay shows more than one colour
    // and stands still (a web page's pictures come from its own process, a
    // blank one first).
    QImage settled(const QImage& before, QRect area)
    {
        const auto drawn = [area](const QImage& img) {
            const QImage part = img.copy(area).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < part.height(); ++y)
                for (int x = 0; x < part.width(); ++x)
                    if (part.pixel(x, y) != part.pixel(0, 0))
                        return true;
            return false;
        };
        QImage last = window->repaintedImage();
        for (int i = 0; i < 200; ++i) {
            QTest::qWait(100);
            const QImage now = window->repaintedImage();
            const bool still = now == last && now != before && drawn(now);
            last = now;
            if (still)
                break;
        }
        return last;
    }

    double zoom = 1;
    std::unique_ptr<kx::FeedbackForm> dialog;
    std::unique_ptr<kx::Toast> toast;
    std::unique_ptr<kx::LoadingIndicator> loading;
    std::unique_ptr<kx::WebView> web;
    std::unique_ptr<kx::WebAuthorizationPage> qq;
    kp::TextInputPtr input;
};

TEST_F(Zoomed, TheCartoonClosesFromItsBarsBackButtonClickedThroughTheXServer)
{
    SwfPlayer& p = loadedCartoon();
    ASSERT_TRUE(p.isBarShown());
    // Where the scaled picture shows the bar's buttons, and what the view shows there.
    const QPointF back = shownAt(centre(p.bar()->backMc));
    const QPointF play = shownAt(centre(p.bar()->playMc));
    EXPECT_TRUE(QRectF(window->rect()).contains(back)) << "the back button lies outside the window";
    EXPECT_LT(QLineF(QPointF(p.mapFromScene(centre(p.bar()->backMc))), back).length(), 2)
        << "the player shows its back button elsewhere than the scaled picture";

    ASSERT_TRUE(clickAt(play));
    EXPECT_TRUE(waitEvents([&] { return p.pictureClip()->isPlaying(); })) << "play did not take the click";
    advance(500);
    ASSERT_TRUE(clickAt(back));
    EXPECT_TRUE(waitEvents([&] { return !p.pictureClip()->isPlaying(); })) << "back did not take the click";
    EXPECT_EQ(p.pictureClip()->currentFrame(), 1);
    advance(SwfPlayer::UNLOAD_DELAY_MS);
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    advance(SwfPlayer::ENABLE_DELAY_MS);
    EXPECT_TRUE(UiManager::menu()->touchable());
}

TEST_F(Zoomed, EveryOverlayShowsItsZoomOnePictureScaled)
{
    expectScaledPicture(
        "cartoon", [&] { return static_cast<QWidget*>(&loadedCartoon()); },
        [] {
            UiManager::swfPlayer()->unloadAndStop();
            UiManager::swfPlayer()->hide();
        });
    expectScaledPicture(
        "textEditor",
        [&]() -> QWidget* {
            input = std::make_shared<kp::TextInput>();
            input->setBackgroundSkin(std::make_shared<kp::Quad>(500, 90, 0xFFFFFF));
            input->setPadding(15, 0, 15, 25);
            input->setFontSize(34);
            input->setPosition(110, 400);
            root->addChild(input);
            advance(16);
            input->setFocus();
            if (!input->editor())
                return nullptr;
            input->editor()->setText("pupil7 你好 Hello");
            input->editor()->setCursorPosition(0);
            advance(16);
            return input->editor();
        },
        [&] {
            input->removeFromParent(true);
            input.reset();
        });

    const QString page = store.filePath("page.html");
    {
        QFile f(page);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body style='margin:0;font-size:32px;background:#fff'>"
                "<div style='height:120px;background:#3B9EE3;color:white;padding:20px'>Keltura服务协议</div>"
                "<p style='padding:20px'>第一条 A pupil practises English listening and speaking.</p>"
                "<div style='margin:40px;width:400px;height:300px;background:#E35B3B'></div></body></html>");
    }
    expectScaledPicture(
        "webPage",
        [&]() -> QWidget* {
            web = std::make_unique<kx::WebView>();
            web->setRect(QRectF(0, 99, 720, 1181));
            bool loaded = false;
            web->onLoadFinished([&loaded](bool ok) { loaded = ok; });
            web->attach();
            web->load(QUrl::fromLocalFile(page).toString().toStdString());
            const bool ok = waitEvents([&] { return loaded; }, 60000);
            web->onLoadFinished(nullptr);
            return ok ? web->widget() : nullptr;
        },
        [&] { web.reset(); });
    expectScaledPicture(
        "qqSignIn",
        [&]() -> QWidget* {
            qq = std::make_unique<kx::WebAuthorizationPage>();
            bool failed = false;
            qq->open(QUrl::fromLocalFile(page), QUrl("http://127.0.0.1:9/qq-redirect"),
                     {[](const QUrl&) {}, [] {}, [&failed](const std::string&) { failed = true; }});
            auto* view = qq->widget() ? qq->widget()->findChild<QWebEngineView*>() : nullptr;
            if (!view)
                return nullptr;
            bool loaded = false;
            QObject::connect(view, &QWebEngineView::loadFinished, view, [&loaded](bool ok) { loaded = ok; });
            const bool ok = waitEvents([&] { return loaded || failed; }, 60000) && loaded;
            QObject::disconnect(view, &QWebEngineView::loadFinished, view, nullptr);
            return ok ? qq->widget() : nullptr;
        },
        [&] { qq.reset(); });
    expectScaledPicture(
        "toast",
        [&] {
            toast = std::make_unique<kx::Toast>();
            toast->show("再按一次退出", 3);
            return static_cast<QWidget*>(toast->widget());
        },
        [&] { toast.reset(); });
    expectScaledPicture(
        "loading",
        [&] {
            loading = std::make_unique<kx::LoadingIndicator>();
            loading->show("正在请求服务器");
            return loading->widget();
        },
        [&] { loading.reset(); });
    expectScaledPicture(
        "feedbackDialog",
        [&] {
            dialog = std::make_unique<kx::FeedbackForm>();
            dialog->open();
            dialog->messageField()->setPlainText("老师好，the sound is too quiet.");
            dialog->contactField()->setText("pupil7@example.com");
            return static_cast<QWidget*>(dialog->dialog());
        },
        [&] { dialog.reset(); });
}

} // namespace
