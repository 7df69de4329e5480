// The file container and the reader's defences, on hand-made bytes.
#include "MovieTestUtil.h"
#include "SwfSamples.h"

#include "platform/movie/Movie.h"
#include "platform/movie/Player.h"


using namespace swftest;
using kp::movie::readMovie;

namespace {

// A small movie with a red square on a green stage, 3 frames, 24.5 fps, 550 x 400 px.
QByteArray sampleMovie(int version = 8)
{
    Bits bg;
    bg.rgb(0x00ff00);
    // In twips, 20 to a pixel: the square starts at 2000 and is 4000 wide, so it covers pixels 100
    // to 300. The checks at 200 and 305 fall inside it and just past its edge.
    QByteArray tags = tag(SetBackgroundColor, bg) + rectShape(1, 2000, 2000, 4000, 4000, 0xff0000ff) + place(1, 1) +
                      showFrame() + showFrame() + showFrame();
    return swf(tags, 11000, 8000, 24.5, 3, version);
}

class MovieReader : public MovieTest {};

TEST_F(MovieReader, HeaderFieldsAndFramesRead)
{
    auto m = loadBytes(sampleMovie(8));
    ASSERT_TRUE(m->completed) << m->error;
    EXPECT_EQ(m->loader->version(), 8);
    EXPECT_DOUBLE_EQ(m->loader->frameRate(), 24.5);
    EXPECT_EQ(m->loader->stageSize(), QSizeF(550, 400));
    EXPECT_EQ(m->root()->totalFrames(), 3);
    EXPECT_EQ(m->root()->currentFrame(), 1);
    QImage img = renderStage(*m->loader);
    EXPECT_EQ(img.size(), QSize(550, 400));
    EXPECT_PIXEL(img, 10, 10, qRgb(0, 255, 0));
    EXPECT_PIXEL(img, 200, 200, qRgb(255, 0, 0));
    EXPECT_PIXEL(img, 305, 200, qRgb(0, 255, 0));
}

TEST_F(MovieReader, CompressedFilesDecodeAsTheUncompressedOne)
{
    const QByteArray fws = sampleMovie(10);
    auto plain = loadBytes(fws);
    ASSERT_TRUE(plain->completed);
    // The uncompressed movie's picture is the reference; the compressed ones must equal it
    // exactly, with no pixel tolerance, as they hold the same tags.
    const QImage want = renderStage(*plain->loader);
    for (const QByteArray& file : {compressZlib(fws), compressLzma(fws)}) {
        SCOPED_TRACE(file.left(3).toStdString());
        auto m = loadBytes(file);
        ASSERT_TRUE(m->completed) << m->error;
        EXPECT_TRUE(m->loader->warning().empty()) << m->loader->warning();
        EXPECT_EQ(m->loader->version(), 10);
        EXPECT_EQ(m->root()->totalFrames(), 3);
        EXPECT_EQ(renderStage(*m->loader), want);
    }
}

TEST_F(MovieReader, BadFilesFailWithAReasonOrLoadWhatWasRead)
{
    const QByteArray good = sampleMovie();
    QByteArray cws = compressZlib(good);
    QByteArray zws = compressLzma(good);
    // The first 8 bytes of a compressed file stay uncompressed, so the header still reads and the
    // failure has to come from the zlib data.
    QByteArray brokenZlib = cws.left(8) + QByteArray(40, '\x5a');
    // An LZMA file has 17 bytes before its packed data: the 8-byte header, a 4-byte packed size
    // and 5 bytes of decoder properties. Keeping them all puts the garbage where the packed data
    // begins.
    QByteArray brokenLzma = zws.left(17) + QByteArray(40, '\x5a');
    QByteArray hugeDeclared = cws;
    hugeDeclared[7] = char(0x7f); // claims about 2 GB
    QByteArray lying = good;
    lying[4] = char(0xff);
    lying[5] = char(0xff); // longer than the file
    QByteArray longTag = swf(rectShape(1, 0, 0, 100, 100, 0xff0000ff) + place(1, 1) + showFrame());
    longTag.chop(2); // no End
    {
        Bits b;
        // A tag header packs the code above a 6-bit length; 0x3f there means that a 32-bit length
        // follows.
        b.u16((2 << 6) | 0x3f).u32(0x7ffffff0); // a shape that says it is 2 GB
        longTag += b.bytes;
    }
    struct Case {
        const char* what;
        QByteArray bytes;
        // True where a readable front part remains, as in the file cut to half its zlib stream;
        // the 2 GB size claim is refused even though its packed data is intact.
        bool loads;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"not SWF", QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00", 13), false},
        {"header only", good.left(8), false},
        {"cut inside the stage rect", good.left(10), false},
        {"cut inside the tags", good.left(good.size() - 20), true},
        {"broken zlib", brokenZlib, false},
        {"cut zlib", cws.left(cws.size() / 2), true},
        {"broken LZMA", brokenLzma, false},
        {"absurd decompressed size", hugeDeclared, false},
        {"length longer than the file", lying, true},
        {"tag longer than the file", longTag, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto movie = readMovie(c.bytes, &error);
        EXPECT_EQ(movie != nullptr, c.loads) << error;
        if (!c.loads) {
            EXPECT_FALSE(error.empty());
        }
        auto m = loadBytes(c.bytes);
        EXPECT_EQ(m->completed, c.loads);
        // The loader must report one outcome or the other: an error exactly when it does not
        // complete.
        EXPECT_EQ(!m->error.empty(), !c.loads);
        if (m->completed)
            renderStage(*m->loader); // what was read draws
    }
    std::string error;
    // A non-null movie does not mean an empty error string: for a cut file it holds the warning,
    // so failure is told by the null pointer.
    EXPECT_NE(readMovie(good.left(good.size() - 20), &error), nullptr);
    EXPECT_FALSE(error.empty()) << "a cut file loads with a warning";
}

// Every label names a frame of its timeline, and no timeline grows past the frame limit,
// whatever follows the last shown frame.
TEST_F(MovieReader, LabelsNameFramesThatExistAndTheFrameLimitHolds)
{
    const int limit = int(kp::movie::Limits::maxFramesPerTimeline);
    QByteArray atLimit;
    // Uses up the frames the limit allows, so the tags added after it in the cases below have no
    // frame left to go to.
    for (int i = 0; i < limit; ++i)
        atLimit += showFrame();
    struct Case {
        const char* what;
        QByteArray tags;
        int frames;
        // Frames are numbered from 1. A label after one showFrame falls in frame 2, which then
        // exists even though nothing shows it.
        std::map<std::string, int> labels;
    } cases[] = {
        {"labelled frames", label("a") + showFrame() + label("b") + showFrame(), 2, {{"a", 1}, {"b", 2}}},
        {"a label after the last shown frame", showFrame() + label("end"), 2, {{"end", 2}}},
        {"a label past the limit", atLimit + label("over") + showFrame(), limit, {}},
        {"a placement past the limit", atLimit + rectShape(1, 0, 0, 20, 20, 0xff0000ff) + place(1, 1) + showFrame(),
         limit, {}},
        {"a labelled placement past the limit", atLimit + label("over") + place(1, 1), limit, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto movie = readMovie(swf(c.tags), &error);
        ASSERT_NE(movie, nullptr) << error;
        EXPECT_EQ(int(movie->root.frames.size()), c.frames);
        EXPECT_EQ(movie->root.labels, c.labels);
        // The same inside a sprite.
        movie = readMovie(swf(sprite(3, 1, c.tags) + place(1, 3) + showFrame()), &error);
        ASSERT_NE(movie, nullptr) << error;
        const kp::movie::Character* s = movie->character(3);
        ASSERT_TRUE(s && s->sprite);
        // The sprite declares one frame, yet must hold as many as its tags make: 2 for the
        // labelled frames.
        EXPECT_EQ(int(s->sprite->frames.size()), c.frames);
        EXPECT_EQ(s->sprite->labels, c.labels);
    }
    // A label on the last frame is where the clip goes.
    auto m = loadBytes(swf(showFrame() + showFrame() + label("end")));
    ASSERT_TRUE(m->completed) << m->error;
    m->root()->gotoAndStop("end");
    EXPECT_EQ(m->root()->currentFrame(), 3);
    EXPECT_EQ(m->root()->currentLabel(), "end");
}

TEST_F(MovieReader, MissingCharactersAndSelfNestingSpritesAreBounded)
{
    // Sprite 5 places itself twice: an endless tree if nothing bounds it.
    QByteArray selfTree = sprite(5, 1, place(1, 5) + place(2, 5, 20, 0) + showFrame());
    QByteArray tags = place(1, 99) +                                  // no such character
                      rectShape(1, 0, 0, 200, 200, 0x0000ffff) + selfTree + place(2, 5) + place(3, 1) + showFrame();
    auto m = loadBytes(swf(tags));
    ASSERT_TRUE(m->completed) << m->error;
    EXPECT_EQ(m->root()->displayList().count(1), 0u);
    EXPECT_LE(m->loader->player()->instances, kp::movie::Limits::maxInstances);
    playFrames(3, 12);
    QImage img = renderStage(*m->loader);
    // This shape is placed after the self-nesting sprite, at depth 3, and is 200 twips or 10
    // pixels wide, so blue at (5,5) shows that bounding the tree did not stop the rest of the
    // frame.
    EXPECT_PIXEL(img, 5, 5, qRgb(0, 0, 255));
}

// A stage rectangle of a billion twips would ask for a picture of tens of gigabytes.
TEST_F(MovieReader, AnAbsurdStageIsCutToTheLargestAllowed)
{
    auto m = loadBytes(swf(rectShape(1, 0, 0, 2000, 2000, 0xff0000ff) + place(1, 1) + showFrame(), 1 << 29, 1 << 29));
    ASSERT_TRUE(m->completed) << m->error;
    EXPECT_NE(m->loader->warning().find("stage"), std::string::npos) << m->loader->warning();
    EXPECT_EQ(m->loader->stageSize(), QSizeF(4096, 4096));
    const QImage img = renderStage(*m->loader, 0.01);
    // 4096 x 0.01 = 40.96, which gives 41 pixels. The 2000-twip shape is 100 pixels wide, so at
    // this scale it fills only the pixel at (0,0).
    ASSERT_EQ(img.size(), QSize(41, 41));
    EXPECT_PIXEL(img, 0, 0, qRgb(255, 0, 0));
}

TEST_F(MovieReader, FileLoadReportsLaterAndOnce)
{
    // Built by hand because loadBytes() turns the clock itself, which would hide when the error
    // arrives.
    kp::movie::MovieLoader loader;
    int errors = 0;
    std::string reason;
    loader.onError = [&](const std::string& why) {
        ++errors;
        reason = why;
    };
    loader.onComplete = [] { FAIL() << "a missing file does not load"; };
    loader.load("/nonexistent/cartoon.swf");
    EXPECT_EQ(errors, 0); // never from inside load()
    // The failure waits until the clock moves, so code after load() runs before the callback; this
    // one turn must deliver it, and only once.
    kp::Scheduler::instance().advance(10);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(reason.find("cartoon.swf"), std::string::npos);
    EXPECT_FALSE(loader.isLoaded());
    EXPECT_EQ(loader.content(), nullptr);
}

} // namespace
