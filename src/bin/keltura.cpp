// keltura: the app in a phone-shaped window, or headless.
//   keltura [--device NAME] [--storage DIR] [--screenshot AFTER_MS PATH] [--headless] [--window]
//           [--set screen=ID]
// With --screenshot the screen is written as a PNG after that much app time and
// the process exits; it runs headless unless --window is given. Without a
// display it always runs headless. "--set screen=ID" opens that screen first in
// place of the one the pupil's state calls for (development, screenshots).
// A start that cannot go on (configuration, storage, database) exits with 1.
#include "app/AppScreens.h"
#include "app/Main.h"
#include "app/StartClass.h"
#include "app/StartUpServices.h"
#include "app/mobile/framework/Framework.h"
#include "extensions/Register.h"
#include "platform/display/Engine.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <exception>

namespace {

bool hasArgument(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0 || std::strncmp(argv[i], (std::string(name) + "=").c_str(),
                                                             std::strlen(name) + 1) == 0)
            return true;
    return false;
}

// Headless runs must pick Qt's offscreen platform before the application exists.
bool wantsHeadless(int argc, char** argv)
{
    if (hasArgument(argc, argv, "--headless"))
        return true;
    if (hasArgument(argc, argv, "--screenshot") && !hasArgument(argc, argv, "--window"))
        return true;
    return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    bool headless = wantsHeadless(argc, argv);
    if (headless)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The sign-in web view shares GL contexts with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    try {
        kp::Runtime::init(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "keltura: %s\n", e.what());
        return 2;
    }
    const std::string shotPath = kp::Settings::value(kp::Settings::SCREENSHOT_PATH);
    const int shotMs = kp::Settings::intValue(kp::Settings::SCREENSHOT_MS, -1);
    const QString platform = QGuiApplication::platformName();
    headless = headless || platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");

    const kp::DeviceProfile& device = kp::Device::current();
    kp::Engine engine(device.resolutionX, device.resolutionY);
    kp::NativeWindow window(engine, device, headless);
    Framework::onStartFailed([](const std::string&) {
        QTimer::singleShot(0, [] { kp::Lifecycle::instance().exit(1); });
    });
    if (const std::string screen = kp::Settings::value("screen"); !screen.empty())
        StartClass::firstScreenOverride() = screen;

    if (!shotPath.empty()) {
        kp::Scheduler::instance().setTimeout(std::max(0, shotMs), [&window, shotPath] {
            const bool ok = window.saveScreenshot(QString::fromStdString(shotPath));
            kp::Log::line(ok ? "screenshot written to " + shotPath : "screenshot failed: " + shotPath);
            kp::Lifecycle::instance().exit(ok ? 0 : 1);
        });
    }
    window.show();
    kx::registerAll(); // native sides of speech, device services, network, sign-in
    StartUpServices::install();
    AppScreens::install();
    Main entry;
    entry.addedToStage(&window);
    kp::Scheduler::instance().startRealTime();
    return app.exec();
}
