#include "support/ScreenCheck.h"

#include "platform/display/Engine.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Scheduler.h"

#include <QDir>
#include <QRect>

#include <sstream>

namespace screencheck {

namespace {

int& pauses()
{
    static int n = 0;
    return n;
}

QString pictureDir() { return QStringLiteral(KELTURA_BINARY_DIR "/screen-check"); }

// Saved under the running test's name so a failure can be looked at.
void keep(const QImage& shown, const QImage& repainted)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = info ? QString("%1.%2").arg(info->test_suite_name(), info->name()) : QString("outside-tests");
    name.replace('/', '_');
    QDir().mkpath(pictureDir());
    shown.save(pictureDir() + "/" + name + "-shown.png");
    repainted.save(pictureDir() + "/" + name + "-repainted.png");
}

::testing::AssertionResult compare(const QImage& shown, const QImage& repainted, const char* what)
{
    const std::string diff = difference(shown, repainted);
    if (diff.empty())
        return ::testing::AssertionSuccess();
    keep(shown, repainted);
    return ::testing::AssertionFailure() << what << " differs from a full repaint: " << diff << " (pictures in "
                                         << pictureDir().toStdString() << ")";
}

void step()
{
    if (pauses() > 0)
        return;
    kp::Engine* engine = kp::Engine::current();
    if (!engine)
        return;
    // Every step, changed or not as far as the tree knows: a change that
    // forgot to mark itself shows only in the pictures.
    kp::NativeWindow* window = kp::NativeWindow::instance();
    if (window && &window->engine() != engine)
        window = nullptr;
    EXPECT_TRUE(window ? windowIsCurrent(*window) : frameIsCurrent(*engine)) << "after a step at "
                                                                              << kp::Scheduler::instance().now()
                                                                              << " ms";
}

} // namespace

std::string difference(const QImage& shown, const QImage& repainted)
{
    if (shown.size() != repainted.size()) {
        std::ostringstream out;
        out << "size " << shown.width() << "x" << shown.height() << " against " << repainted.width() << "x"
            << repainted.height();
        return out.str();
    }
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = repainted.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    long count = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if (ra[x] != rb[x]) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
    }
    if (count == 0)
        return {};
    std::ostringstream out;
    out << count << " pixels in " << box.width() << "x" << box.height() << " at (" << box.x() << ", " << box.y()
        << ")";
    return out.str();
}

::testing::AssertionResult frameIsCurrent(kp::Engine& engine)
{
    // The full repaint first: painting lays out controls still waiting for a
    // frame, and the next frame must show what that changes too. A shown
    // engine's next frame is painted on a copy, so the real one goes as
    // without the check; one nothing shows has its frame painted here, as a
    // screen would.
    const QImage repainted = engine.renderToImage();
    if (!engine.isShown()) {
        engine.paintFrame();
        return compare(engine.frame(), repainted, "the engine's frame");
    }
    return compare(engine.nextFrame(), repainted, "the engine's next frame");
}

::testing::AssertionResult windowIsCurrent(kp::NativeWindow& window)
{
    // No events run here: what is queued runs when the test lets it, with the
    // check on or off.
    window.engine().renderToImage(); // lays out controls still waiting for a frame
    const QImage shown = window.shownImage();
    return compare(shown, window.repaintedImage(), "the window");
}

::testing::AssertionResult screenIsCurrent()
{
    kp::Engine* engine = kp::Engine::current();
    if (!engine)
        return ::testing::AssertionSuccess();
    kp::NativeWindow* window = kp::NativeWindow::instance();
    if (window && &window->engine() == engine)
        return windowIsCurrent(*window);
    return frameIsCurrent(*engine);
}

void installStepCheck(bool evenWhenTurnedOff)
{
    // off: to tell a fault of the check from one it finds
    if (evenWhenTurnedOff || qgetenv("KELTURA_SCREEN_CHECK") != "off")
        kp::Scheduler::instance().setStepObserver(step);
}

Paused::Paused() { ++pauses(); }
Paused::~Paused() { --pauses(); }

} // namespace screencheck
