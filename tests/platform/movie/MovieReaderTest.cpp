// The file container and the reader's defences, on hand-made bytes.
#include "MovieTestUtil.h"
#include "SwfBytes.h"

#include "platform/movie/Movie.h"
#include "platform/movie/Player.h"

#include <lzma.h>
#include <zlib.h>

#include <random>

using namespace swftest;
using kp::movie::readMovie;

namespace {

// A small movie with a red square on a green stage, 3 frames, 24.5 fps, 550 x 400 px.
QByteArray sampleMovie(int version = 8)
{
    Bits bg;
    bg.rgb(0x00ff00);
    QByteArray tags = tag(SetBackgroundColor, bg) + rectShape(1, 2000, 2000, 4000, 4000, 0xff0000ff) + place(1, 1) +
                      showFrame() + showFrame() + showFrame();
    return swf(tags, 11000, 8000, 24.5, 3, version);
}

QByteArray compressZlib(const QByteArray& fws)
{
    QByteArray body = fws.mid(8);
    uLongf size = compressBound(uLong(body.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(body.constData()),
              uLong(body.size()), 9);
    out.resize(qsizetype(size));
    QByteArray head = fws.left(8);
    head[0] = 'C';
    return head + out;
}

// The LZMA container: signature, version, total length, compressed length, 5 property bytes, data.
QByteArray compressLzma(const QByteArray& fws)
{
    QByteArray body = fws.mid(8);
    lzma_options_lzma opt;
    lzma_lzma_preset(&opt, 6);
    lzma_stream s = LZMA_STREAM_INIT;
    EXPECT_EQ(lzma_alone_encoder(&s, &opt), LZMA_OK);
    QByteArray out(body.size() + 4096, '\0');
    s.next_in = reinterpret_cast<const uint8_t*>(body.constData());
    s.avail_in = std::size_t(body.size());
    s.next_out = reinterpret_cast<uint8_t*>(out.data());
    s.avail_out = std::size_t(out.size());
    EXPECT_EQ(lzma_code(&s, LZMA_FINISH), LZMA_STREAM_END);
    out.resize(qsizetype(std::size_t(out.size()) - s.avail_out));
    lzma_end(&s);
    // The .lzma stream: 5 properties, 8 bytes of size, data. The file drops the size.
    QByteArray props = out.left(5), data = out.mid(13);
    Bits head;
    head.u8('Z').u8('W').u8('S').u8(fws[3]).u32(std::uint32_t(fws.size())).u32(std::uint32_t(data.size()));
    return head.bytes + props + data;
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
    QByteArray brokenZlib = cws.left(8) + QByteArray(40, '\x5a');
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
        b.u16((2 << 6) | 0x3f).u32(0x7ffffff0); // a shape that says it is 2 GB
        longTag += b.bytes;
    }
    struct Case {
        const char* what;
        QByteArray bytes;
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
        EXPECT_EQ(!m->error.empty(), !c.loads);
        if (m->completed)
            renderStage(*m->loader); // what was read draws
    }
    std::string error;
    EXPECT_NE(readMovie(good.left(good.size() - 20), &error), nullptr);
    EXPECT_FALSE(error.empty()) << "a cut file loads with a warning";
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
    EXPECT_PIXEL(img, 5, 5, qRgb(0, 0, 255));
}

TEST_F(MovieReader, FileLoadReportsLaterAndOnce)
{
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
    kp::Scheduler::instance().advance(10);
    EXPECT_EQ(errors, 1);
    EXPECT_NE(reason.find("cartoon.swf"), std::string::npos);
    EXPECT_FALSE(loader.isLoaded());
    EXPECT_EQ(loader.content(), nullptr);
}

// Seeded mutations of valid movies: every mutant loads or fails cleanly, and what loads
// plays and draws (the sanitizer build runs this too).
TEST_F(MovieReader, MutatedFilesReadOrFailCleanly)
{
    QByteArray spriteTags = sprite(3, 2, place(1, 1, 100, 0) + showFrame() + moveTo(1, 300, 40) + showFrame());
    Bits grad;
    grad.u16(2).rect(0, 400, 0, 400).u8(1).u8(0x10).matrix(0.01, 0.01, 0, 0, 200, 200);
    grad.ub(0, 2).ub(0, 2).ub(2, 4).u8(0).rgba(0xff0000ff).u8(255).rgba(0x0000ffff);
    grad.u8(1).u16(40).rgba(0x000000ff).shapeBits(1, 1);
    grad.styleChange(-1, 1, 1, true, 0, 0).lineTo(400, 0).curveTo(100, 200, -100, 200).lineTo(-400, 0).lineTo(0, -400);
    grad.endShape();
    Bits act;
    act.u8(0x06).u8(0x81).u16(2).u16(0).u8(0x8c).u16(2).str("a").u8(0x07).u8(0);
    QByteArray tags = rectShape(1, 0, 0, 200, 100, 0x00ff00ff) + tag(DefineShape3, grad) + spriteTags +
                      place(1, 3, 0, 0, "main_mc") + place(2, 2) + label("a") + showFrame() + tag(DoAction, act) +
                      remove(2) + showFrame();
    const std::vector<QByteArray> corpus = {swf(tags), compressZlib(swf(tags)), sampleMovie()};
    std::mt19937 rng(20270101);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        QByteArray bytes = corpus[std::size_t(i) % corpus.size()];
        int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            qsizetype at = qsizetype(rng() % std::uint32_t(bytes.size()));
            switch (rng() % 5) {
            case 0: bytes[at] = char(rng()); break;
            case 1: bytes[at] = char(bytes[at] ^ char(1 << (rng() % 8))); break;
            case 2: bytes.insert(at, char(rng())); break;
            case 3: bytes.remove(at, 1); break;
            case 4: bytes.truncate(at); break;
            }
        }
        std::string error;
        auto movie = readMovie(bytes, &error);
        if (!movie) {
            EXPECT_FALSE(error.empty());
            ++refused;
            continue;
        }
        ++loaded;
        if (i % 10 == 0) {
            // Play and draw a tenth of them: the clip tree and the painter take what was read.
            auto m = loadBytes(bytes);
            ASSERT_TRUE(m->completed);
            m->root()->gotoAndPlay(2);
            playFrames(2, 12);
            if (auto* c = m->root()->getChildByName("main_mc"))
                c->gotoAndStop(1);
            renderStage(*m->loader, 0.25);
        }
    }
    EXPECT_GT(loaded, 1000);
    EXPECT_GT(refused, 100);
}

} // namespace
