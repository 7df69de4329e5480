// Runs the built keltura executable headless with --screenshot and checks the PNG.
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
    ASSERT_TRUE(proc.waitForFinished(30000)) << proc.errorString().toStdString();
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proc.exitCode(), 0) << proc.readAllStandardError().toStdString();
    QImage img(out);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(720, 1280));
    // Not a blank picture: the screen has its header colour and its background.
    EXPECT_NE(img.pixel(10, 10), img.pixel(10, 1200));

    QProcess bad;
    bad.start(KELTURA_EXE, {"--screenshot", "soon", out});
    ASSERT_TRUE(bad.waitForFinished(30000));
    EXPECT_NE(bad.exitCode(), 0);
}
