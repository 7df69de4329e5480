// keltura-swf on hand-made movies: the JSON line, a frame as PNG, and unreadable files.
#include "platform/movie/SwfBytes.h"

#include <QFile>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace swftest;

namespace {

// The two streams are kept apart because the tests expect JSON on stdout and messages on stderr.
struct ToolRun {
    int code;
    std::string out, err;
};

// A tool that does not start or finish within a minute fails the test here. The exit code is left
// to the caller, as one test expects 1.
ToolRun run(const QStringList& args)
{
    QProcess tool;
    tool.start(KELTURA_SWF, args);
    EXPECT_TRUE(tool.waitForFinished(60000));
    return {tool.exitCode(), tool.readAllStandardOutput().toStdString(), tool.readAllStandardError().toStdString()};
}

// The file is closed when f goes out of scope, so the bytes are on disk before the tool is started
// with the returned path.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
}

// A 640 x 360 px stage at 12.5 fps; root frame 1 places main_mc (4 frames, a square that moves
// right by 100 px a frame), frame 2 places zimu_mc (4 frames) and an unnamed sprite.
QByteArray cartoon()
{
    // Positions are in twips, 20 to a pixel: the square starts at 0 and moves to 2000, 4000 and
    // 6000, which is 100, 200 and 300 px.
    QByteArray mover = place(1, 1, 0, 0) + showFrame();
    for (int f = 1; f < 4; ++f)
        mover += moveTo(1, 2000 * f, 0) + showFrame();
    // The red square is 100 px wide and covers y from 100 to 200 px, so row 150 runs through its
    // middle.
    QByteArray tags = rectShape(1, 0, 2000, 2000, 2000, 0xff0000ff) + sprite(10, 4, mover) +
                      sprite(11, 4, showFrame() + showFrame() + showFrame() + showFrame()) + sprite(12, 2, showFrame() + showFrame()) +
                      place(1, 10, 0, 0, "main_mc") + showFrame() + place(2, 11, 0, 0, "zimu_mc") + place(3, 12) +
                      showFrame();
    // 12800 by 7200 twips is 640 by 360 px.
    return swf(tags, 12800, 7200, 12.5, 2, 9);
}

TEST(SwfTool, PrintsTheHeaderAndTheRootsNamedClips)
{
    QTemporaryDir dir;
    ToolRun r = run({write(dir, "c.swf", cartoon())});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    auto j = nlohmann::json::parse(r.out);
    // Parsed values are compared, so key order does not matter. zimu_mc appears only in root frame
    // 2 and must still be listed; the unnamed sprite must not.
    EXPECT_EQ(j, nlohmann::json::parse(
                     R"({"version":9,"frames":2,"rate":12.5,"width":640,"height":360,"clips":{"main_mc":4,"zimu_mc":4}})"));
}

TEST(SwfTool, WritesTheStageAtAFrameWithTheClipsStoppedThere)
{
    QTemporaryDir dir;
    const QString file = write(dir, "c.swf", cartoon());
    for (int frame : {1, 3}) {
        SCOPED_TRACE(frame);
        const QString png = dir.filePath(QString("f%1.png").arg(frame));
        ToolRun r = run({file, "--frame", QString::number(frame), "--png", png});
        ASSERT_EQ(r.code, 0) << r.err;
        QImage img(png);
        ASSERT_EQ(img.size(), QSize(640, 360));
        // Frame 1 gives x = 50 and frame 3 gives x = 250.
        const int x = 50 + 100 * (frame - 1); // the square's middle at that frame
        EXPECT_EQ(img.pixel(x, 150), qRgb(255, 0, 0));
        // The square's place in the other frame has to be white, which shows that it moved and was
        // not drawn twice.
        EXPECT_EQ(img.pixel(frame == 1 ? 250 : 50, 150), qRgb(255, 255, 255));
    }
    // No main_mc: the root timeline goes to the frame.
    QByteArray plain = swf(rectShape(1, 0, 0, 200, 200, 0x0000ffff) + showFrame() + place(1, 1) + showFrame(), 400, 400);
    // The blue square is 10 px wide and is placed only in root frame 2, so pixel (5, 5) tells the
    // two frames apart.
    const QString png = dir.filePath("root.png");
    ASSERT_EQ(run({write(dir, "r.swf", plain), "--frame", "2", "--png", png}).code, 0);
    EXPECT_EQ(QImage(png).pixel(5, 5), qRgb(0, 0, 255));
    // Writes to the same path again, so the earlier picture has to be replaced.
    ASSERT_EQ(run({dir.filePath("r.swf"), "--frame", "1", "--png", png}).code, 0);
    EXPECT_EQ(QImage(png).pixel(5, 5), qRgb(255, 255, 255));
}

// A cut file still gives its picture; stderr says where the data ends and what the header declares.
TEST(SwfTool, ACutFileIsDrawnWithAWarningOnStderr)
{
    QTemporaryDir dir;
    const QByteArray whole = cartoon();
    // The header still declares the full length, although the last 40 bytes are gone.
    const QString file = write(dir, "cut.swf", whole.left(whole.size() - 40));
    for (const QStringList& args : {QStringList{file}, QStringList{file, "--frame", "1", "--png", dir.filePath("c.png")}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        ToolRun r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        const auto at = r.err.find("keltura-swf: " + file.toStdString() + ": ");
        ASSERT_NE(at, std::string::npos) << r.err;
        // Cuts out that one line, so both numbers must stand in the same message.
        const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
        EXPECT_NE(line.find("ends at byte " + std::to_string(whole.size() - 40)), std::string::npos) << line;
        EXPECT_NE(line.find("declares " + std::to_string(whole.size()) + " bytes"), std::string::npos) << line;
    }
    EXPECT_FALSE(QImage(dir.filePath("c.png")).isNull());
    // The whole file must give no such message, or the warning would say nothing about the cut.
    ToolRun intact = run({write(dir, "whole.swf", whole)});
    EXPECT_EQ(intact.err.find("keltura-swf"), std::string::npos) << intact.err;
}

TEST(SwfTool, AFileItCannotReadExitsOneWithTheReason)
{
    QTemporaryDir dir;
    // Three causes: a wrong signature, an absent file, and a movie cut right after the 8 bytes of
    // signature, version and length, too early to draw anything.
    for (const QString& file : {write(dir, "a.swf", "GIF89a not a movie"), dir.filePath("missing.swf"),
                                write(dir, "b.swf", cartoon().left(9))}) {
        SCOPED_TRACE(file.toStdString());
        ToolRun r = run({file});
        EXPECT_EQ(r.code, 1);
        // Its own line (Qt may have written a warning before it).
        const auto at = r.err.find("keltura-swf: ");
        ASSERT_NE(at, std::string::npos) << r.err;
        EXPECT_TRUE(at == 0 || r.err[at - 1] == '\n');
        // The prefix has 13 characters, so for a message at 0 the line break must come at 14 or
        // later.
        EXPECT_GT(r.err.find('\n', at), at + std::string("keltura-swf: ").size()) << "a reason follows";
        EXPECT_TRUE(r.out.empty());
    }
}

} // namespace
