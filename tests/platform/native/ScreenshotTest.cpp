// Runs the built keltura executable headless with --screenshot and checks the PNG.
#include "platform/runtime/DeviceProfile.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KelturaExecutable, WritesAScreenshotHeadlessAndExits)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.path() + "/out.png";
    QProcess proc;
    proc.start(KELTURA_EXE, {"--storage", dir.path() + "/storage", "--screenshot", "2000", out});
    ASSERT_TRUE(proc.waitForFinished(120000)) << proc.errorString().toStdString();
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    QImage img(out);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(720, 1280));
    // The engine drew the screen: an empty stage would be black.
    int drawn = 0;
    for (int y = 0; y < img.height(); y += 16)
        for (int x = 0; x < img.width(); x += 16)
            if ((img.pixel(x, y) & 0xFFFFFF) != 0 && qAlpha(img.pixel(x, y)) == 255)
                ++drawn;
    EXPECT_GT(drawn, 100);

    // Another device profile gives its own screen size; the storage folder is used.
    const QString tablet = dir.path() + "/ipad.png";
    QProcess other;
    other.start(KELTURA_EXE, {"--device", "ipad", "--storage", dir.path() + "/ipad", "--screenshot", "100", tablet});
    ASSERT_TRUE(other.waitForFinished(120000));
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    const kp::DeviceProfile& ipad = kp::DeviceProfile::get("ipad");
    EXPECT_EQ(QImage(tablet).size(), QSize(ipad.resolutionX, ipad.resolutionY));
    EXPECT_TRUE(QFile::exists(dir.path() + "/ipad/developer.log"));

    QProcess bad;
    bad.start(KELTURA_EXE, {"--screenshot", "soon", out});
    ASSERT_TRUE(bad.waitForFinished(120000));
    EXPECT_NE(bad.exitCode(), 0);
}
