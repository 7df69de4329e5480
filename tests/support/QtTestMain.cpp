// Test entry: a QApplication exists for every test (offscreen unless told
// otherwise, or in a private X server when KELTURA_XVFB_SCREEN names its
// screen, e.g. "1920x1080x24"), the per-user folders point into a fresh
// temporary folder so no test touches the real home, and the screen is
// checked after each step.
#include "support/ScreenCheck.h"
#include "support/Xvfb.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    // Made before the application and gone after it.
    std::unique_ptr<support::Xvfb> xvfb;
    if (const QByteArray screen = qgetenv("KELTURA_XVFB_SCREEN"); !screen.isEmpty()) {
        xvfb = std::make_unique<support::Xvfb>(screen.toStdString());
        std::string why;
        if (!xvfb->start(&why)) {
            std::fprintf(stderr, "no X server for the test: %s\n", why.c_str());
            return 1;
        }
        qputenv("DISPLAY", xvfb->display().c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    // Nor the machine's sound server (nor one started on demand): the tests of
    // the microphone start a private one.
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        qputenv("PULSE_SERVER", ("unix:" + home.path() + "/no-sound-server").toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    screencheck::installStepCheck();
    return RUN_ALL_TESTS();
}
