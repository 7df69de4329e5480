// Seeded mutations of valid movies that use every tag the reader knows: each
// mutant loads or fails with a reason, keeps no more than its file holds, and
// what loads plays, seeks and draws. The sanitizer build runs it too, so a read
// past a buffer or an unbounded allocation fails it there.
#include "MovieTestUtil.h"
#include "SwfSamples.h"

#include "platform/movie/Movie.h"
#include "platform/movie/Player.h"

#include <random>

using namespace swftest;
using kp::movie::Budget;
using kp::movie::Limits;
using kp::movie::readMovie;

namespace {

struct Seed {
    const char* what;
    QByteArray fws;
    bool play; // played and drawn as well (movies with sounds are only read: no audio device here)
};

// Sprites in sprites, a frame label, frame actions, a removal, a morph on a later frame.
QByteArray timelineSeed()
{
    Bits act;
    act.u8(0x06).u8(0x81).u16(2).u16(0).u8(0x8c).u16(2).str("a").u8(0x07).u8(0x04).u8(0x05).u8(0x96).u16(1).u8(0).u8(0);
    Bits grow;
    grow.u8(0x01 | 0x10).u16(3).u16(40000);
    QByteArray inner = sprite(5, 2, place(1, 1, 100, 0) + showFrame() + moveTo(1, 300, 40) + showFrame());
    QByteArray outer = sprite(6, 3, place(1, 5) + showFrame() + place(2, 5, 500, 0) + showFrame() + remove(1) + showFrame());
    QByteArray tags = rectShape(1, 0, 0, 200, 100, 0x00ff00ff) + growingMorphTag(8) + inner + outer +
                      place(1, 6, 0, 0, "main_mc") + place(2, 5, 0, 1000, "zimu_mc") + placeAtRatio(3, 8, 0, 0, 2000) +
                      label("a") + showFrame() + tag(DoAction, act) + remove(2) + tag(PlaceObject2, grow) + showFrame() +
                      showFrame();
    return swf(tags, 4000, 3000, 12, 3, 9);
}

// Event sound (PCM) with StartSound, and a sprite streaming PCM and MP3 blocks.
QByteArray soundSeed()
{
    Bits snd;
    snd.u16(7).ub(3, 4).ub(1, 2).ub(1, 1).ub(0, 1).u32(400);
    for (int i = 0; i < 400; ++i)
        snd.u16(int((i % 50) * 300));
    Bits start;
    start.u16(7).u8(0x04 | 0x01 | 0x02).u32(10).u32(300).u16(2);
    Bits head;
    head.u8(0x02).ub(3, 4).ub(1, 2).ub(1, 1).ub(0, 1).u16(100);
    Bits block;
    for (int i = 0; i < 100; ++i)
        block.u16(i * 100);
    Bits mp3Head;
    mp3Head.u8(0x02).ub(2, 4).ub(2, 2).ub(1, 1).ub(0, 1).u16(1152);
    Bits mp3Block;
    mp3Block.u16(1152).u16(0).raw(QByteArray("\xff\xfb\x50\xc4", 4) + QByteArray(100, '\x11'));
    QByteArray pcm = sprite(10, 3, tag(SoundStreamHead2, head) + showFrame() + tag(SoundStreamBlock, block) + showFrame() +
                                       tag(SoundStreamBlock, block) + showFrame());
    QByteArray mp3 = sprite(11, 2, tag(SoundStreamHead, mp3Head) + tag(SoundStreamBlock, mp3Block) + showFrame() +
                                       tag(SoundStreamBlock, mp3Block) + showFrame());
    return swf(tag(DefineSound, snd, true) + tag(StartSound, start) + pcm + mp3 + place(1, 10, 0, 0, "main_mc") +
               place(2, 11) + showFrame());
}

// JPEG tables with DefineBits, JPEG3 with an alpha plane, colour-mapped and 15-bit lossless bitmaps.
QByteArray moreBitmapsSeed()
{
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(QColor(200, 100, 50));
    const QByteArray jpeg = jpegBytes(img);
    // Tables: everything up to the first start of frame; image: the rest after a new start marker.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    QByteArray tables = jpeg.left(sof) + QByteArray("\xff\xd9", 2);
    QByteArray image = QByteArray("\xff\xd8", 2) + jpeg.mid(sof);
    Bits bits;
    bits.u16(20).raw(image);
    QByteArray alpha;
    for (int i = 0; i < 64; ++i)
        alpha.append(char(i * 4));
    Bits j3;
    j3.u16(21).u32(std::uint32_t(jpeg.size())).raw(jpeg).raw(zlibBytes(alpha));
    Bits mapped;
    mapped.u16(22).u8(3).u16(3).u16(2).u8(1).raw(zlibBytes(QByteArray("\xff\x00\x00\x00\x80\x00\x00\x01\x00\x00\x01\x00\x01\x00", 14)));
    Bits fifteen;
    fifteen.u16(23).u8(4).u16(2).u16(1).raw(zlibBytes(QByteArray("\x7c\x00\x00\x1f", 4)));
    QByteArray tags = tag(JpegTables, tables) + tag(DefineBits, bits, true) + tag(DefineBitsJpeg3, j3, true) +
                      tag(DefineBitsLossless, mapped, true) + tag(DefineBitsLossless, fifteen, true);
    tags += bitmapRectShape(1, 20, 0x41, 800, 800, 5) + bitmapRectShape(2, 21, 0x40, 800, 800, 5) +
            bitmapRectShape(3, 22, 0x42, 800, 800, 10) + bitmapRectShape(4, 23, 0x43, 800, 800, 10);
    tags += place(1, 1) + place(2, 2, 1000, 0) + place(3, 3, 0, 1000) + place(4, 4, 1000, 1000);
    return sampleMovieOf(tags);
}

// DefineFont with DefineText2 (colours with alpha), DefineFont3, and edit text in HTML.
QByteArray fontsSeed()
{
    Bits g;
    g.shapeBits(1, 0);
    g.styleChange(-1, 1, -1, true, 0, -800).lineTo(400, 0).lineTo(0, 800).lineTo(-400, 0).lineTo(0, -800).endShape();
    Bits font1;
    font1.u16(3).u16(4).u16(4 + int(g.bytes.size())).raw(g.bytes).raw(g.bytes);
    Bits t;
    t.u16(4).rect(0, 2000, 0, 2000).matrix(1, 1, 0.1, 0, 0, 0).u8(1).u8(10);
    t.u8(0x80 | 0x08 | 0x04 | 0x02 | 0x01).u16(3).rgba(0x00008080).u16(200).u16(800).u16(400);
    t.u8(3).ub(0, 1).sb(300, 10).ub(1, 1).sb(300, 10).ub(0, 1).sb(-100, 10).align();
    t.u8(0x80 | 0x02).u16(1400).u8(1).ub(1, 1).sb(300, 10).align().u8(0);
    Bits e;
    e.u16(5).rect(0, 2000, 1000, 1600).u8(0x80 | 0x40 | 0x04 | 0x01).u8(0x20 | 0x02).u16(3).u16(240).rgba(0x102030ff);
    e.u8(2).u16(20).u16(20).u16(0).u16(40).str("field").str("<p>Hi <b>there</b></p>");
    return sampleMovieOf(tag(DefineFont, font1) + tag(DefineText2, t) + tag(DefineEditText, e) + place(1, 4) +
                         place(2, 5));
}

std::vector<Seed> seeds()
{
    std::vector<Seed> out;
    for (NamedSample& s : drawingSamples())
        out.push_back({"drawing", s.bytes, true});
    out.push_back({"timeline", timelineSeed(), true});
    out.push_back({"sound", soundSeed(), false});
    out.push_back({"bitmaps", moreBitmapsSeed(), true});
    out.push_back({"fonts", fontsSeed(), true});
    return out;
}

// The bytes a movie keeps from its file: bitmap pixels, glyph entries, sound data and stream blocks.
qint64 keptBytes(const kp::movie::Movie& m, qint64* pixels, qint64* glyphs)
{
    qint64 bytes = 0;
    *pixels = 0;
    *glyphs = 0;
    auto stream = [&](const kp::movie::Timeline& tl) {
        for (const QByteArray& b : tl.stream.blocks)
            bytes += b.size();
    };
    stream(m.root);
    for (const auto& [id, c] : m.characters) {
        if (c.bitmap)
            *pixels += qint64(c.bitmap->image.width()) * c.bitmap->image.height();
        if (c.sound)
            bytes += c.sound->data.size();
        if (c.text)
            for (const auto& run : c.text->runs)
                *glyphs += qint64(run.glyphs.size());
        if (c.sprite)
            stream(*c.sprite);
    }
    return bytes;
}

// The size of the file's body once decompressed, as far as the reader is allowed to go.
qint64 bodyBound(const QByteArray& file)
{
    if (file.size() < 8 || file[0] == 'F')
        return file.size();
    const std::uint32_t declared = std::uint32_t(quint8(file[4])) | std::uint32_t(quint8(file[5])) << 8 |
                                   std::uint32_t(quint8(file[6])) << 16 | std::uint32_t(quint8(file[7])) << 24;
    return std::min<qint64>(declared, qint64(Limits::maxDecompressed) + 8);
}

void mutate(QByteArray& bytes, std::mt19937& rng)
{
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
        const qsizetype at = qsizetype(rng() % std::uint32_t(bytes.size()));
        switch (rng() % 7) {
        case 0: bytes[at] = char(rng()); break;
        case 1: bytes[at] = char(bytes[at] ^ char(1 << (rng() % 8))); break;
        case 2: bytes.insert(at, char(rng())); break;
        case 3: bytes.remove(at, 1); break;
        case 4: bytes.truncate(at); break;
        case 5: { // a lying length or count: a boundary value over 2 or 4 bytes
            static const std::uint32_t values[] = {0, 1, 0x3f, 0xff, 0xffff, 0x7fffffff, 0xffffffff, 0x10000};
            const std::uint32_t v = values[rng() % 8];
            for (int i = 0; i < (rng() % 2 ? 2 : 4) && at + i < bytes.size(); ++i)
                bytes[at + i] = char(v >> (8 * i));
            break;
        }
        case 6: { // a run copied from elsewhere: tags and records out of place
            const qsizetype from = qsizetype(rng() % std::uint32_t(bytes.size()));
            const qsizetype n = qsizetype(rng() % 64);
            bytes.insert(at, bytes.mid(from, n));
            break;
        }
        }
    }
}

TEST(MovieMutation, MutatedFilesReadOrFailCleanlyAndStayBounded)
{
    kp::Scheduler::instance().reset();
    const std::vector<Seed> corpus = seeds();
    std::mt19937 rng(20270101);
    int loaded = 0, refused = 0, played = 0;
    const int rounds = 8000;
    for (int i = 0; i < rounds; ++i) {
        const Seed& seed = corpus[std::size_t(i) % corpus.size()];
        // A third are compressed after the change (the parser sees it), a sixth before (the decoder does).
        QByteArray bytes = seed.fws;
        const int form = int(rng() % 6);
        if (form == 0 || form == 1) {
            mutate(bytes, rng);
            if (bytes.size() > 8)
                bytes = form == 0 ? compressZlib(bytes) : compressLzma(bytes);
        } else if (form == 2) {
            bytes = rng() % 2 ? compressZlib(bytes) : compressLzma(bytes);
            mutate(bytes, rng);
        } else {
            mutate(bytes, rng);
        }
        std::string error;
        auto movie = readMovie(bytes, &error);
        if (!movie) {
            EXPECT_FALSE(error.empty()) << seed.what << " mutant " << i << " refused without a reason";
            ++refused;
            continue;
        }
        ++loaded;
        qint64 pixels = 0, glyphs = 0;
        const qint64 kept = keptBytes(*movie, &pixels, &glyphs);
        EXPECT_LE(kept, bodyBound(bytes)) << seed.what << " mutant " << i << " keeps more than its file holds";
        EXPECT_LE(pixels, Limits::maxTotalBitmapPixels) << seed.what << " mutant " << i;
        // Its costs were charged before the work, within what its size allows.
        const Budget& budget = movie->budget;
        EXPECT_LE(budget.spent, budget.allowed) << seed.what << " mutant " << i;
        EXPECT_LE(budget.allowed, std::max<std::int64_t>(Budget::floorBytes, bodyBound(bytes) * Budget::perBodyByte));
        EXPECT_GE(budget.count[Budget::Pixels], pixels) << seed.what << " mutant " << i << " kept pixels unpaid";
        EXPECT_LE(budget.decodedPixels, budget.count[Budget::Pixels]) << seed.what << " mutant " << i;
        EXPECT_GE(budget.count[Budget::GlyphEntries], glyphs) << seed.what << " mutant " << i;
        // Each byte of shape records is read at most twice (a morph's end may lie over its start).
        EXPECT_LE(budget.count[Budget::Edges], 3 * bodyBound(bytes)) << seed.what << " mutant " << i;
        EXPECT_LE(budget.decoderBytes, std::size_t(bodyBound(bytes)) + (1u << 20)) << seed.what << " mutant " << i;
        EXPECT_GE(movie->root.frames.size(), 1u);
        EXPECT_LE(movie->root.frames.size(), Limits::maxFramesPerTimeline);
        if (!seed.play || i % 8 != 0)
            continue;
        // The clip tree and the painter take what was read.
        auto m = loadBytes(bytes);
        ASSERT_TRUE(m->completed) << seed.what << " mutant " << i << ": " << m->error;
        ++played;
        m->root()->gotoAndPlay(2);
        playFrames(3, 12);
        for (const char* name : {"main_mc", "zimu_mc"})
            if (auto* c = m->root()->getChildByName(name)) {
                c->gotoAndStop(c->totalFrames());
                c->gotoAndStop(1);
            }
        renderStage(*m->loader, 0.25);
        EXPECT_LE(m->loader->player()->instances, m->loader->movie()->budget.instances);
        EXPECT_LE(m->loader->player()->draws, m->loader->movie()->budget.instances);
        EXPECT_LE(m->loader->movie()->budget.instances, Budget::maxInstances);
        m->loader->unloadAndStop();
    }
    // The mutants reach both outcomes, and enough of them play.
    EXPECT_GT(loaded, rounds / 4);
    EXPECT_GT(refused, rounds / 50);
    EXPECT_GT(played, rounds / 40);
    kp::Scheduler::instance().reset();
}

} // namespace
