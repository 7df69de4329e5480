// What outside bytes may cost: each small hostile movie is read and drawn within the
// budget its size gives, counted before the work is done; ordinary movies keep all of theirs.
#include "HostileSamples.h"
#include "MovieTestUtil.h"

#include "platform/movie/Movie.h"
#include "platform/movie/Player.h"
#include "platform/runtime/Log.h"

#include <QBuffer>

using namespace swftest;
using kp::movie::Budget;
using kp::movie::readMovie;

namespace {

class MovieBudget : public MovieTest {};

// The memory a movie of this body may hold, as the budget promises it.
std::int64_t allowanceFor(const QByteArray& fws)
{
    // The 8 bytes taken off are the uncompressed file header, so this needs the uncompressed file:
    // the length of a packed one would give another figure. A small body gets floorBytes however
    // little it holds, and a huge one stops at capBytes.
    return std::clamp<std::int64_t>((fws.size() - 8) * Budget::perBodyByte, Budget::floorBytes, Budget::capBytes);
}

// Counts what the definitions hold, once per text however often it is placed. That makes it
// comparable with the reader's own GlyphEntries counter.
std::int64_t glyphEntries(const kp::movie::Movie& m)
{
    std::int64_t n = 0;
    for (const auto& [id, c] : m.characters)
        if (c.text)
            for (const auto& run : c.text->runs)
                n += std::int64_t(run.glyphs.size());
    return n;
}

// Every shape and text on the stage and below it, each glyph a text draws counted as one more.
std::int64_t drawnInstances(const kp::movie::Clip& clip, const kp::movie::Movie& m)
{
    // A nested clip adds what it contains but nothing for itself, so a sprite without shapes or
    // texts counts 0. A text of 3 glyphs counts 4, and counts again for each further placement,
    // because the walk follows the display lists and not the definitions.
    std::int64_t n = 0;
    for (const auto& [depth, inst] : clip.displayList()) {
        if (inst.clip) {
            n += drawnInstances(*inst.clip, m);
            continue;
        }
        ++n;
        if (const auto* c = m.character(inst.characterId); c && c->text)
            for (const auto& run : c->text->runs)
                n += std::int64_t(run.glyphs.size());
    }
    return n;
}

// The text has 30 000 records of 255 entries, 7 650 000 in all. The reader has to weigh a record
// by its declared count, since the entries themselves take no bits and the end of the data would
// not stop it.
TEST_F(MovieBudget, GlyphEntriesOfNoBitsAreChargedBeforeTheyAreKept)
{
    // 30 000 records of two bytes: 7.6 million entries in 60 KB.
    const QByteArray fws = textFloodMovie(30000);
    std::string error;
    auto movie = readMovie(fws, &error);
    ASSERT_NE(movie, nullptr) << error;
    const std::int64_t held = glyphEntries(*movie);
    EXPECT_GT(held, 0) << "what fits is kept";
    EXPECT_LE(held * std::int64_t(sizeof(kp::movie::TextGlyph)), allowanceFor(fws));
    // The counter and the entries kept must agree exactly: a record that is refused may neither be
    // stored nor stay charged.
    EXPECT_EQ(movie->budget.count[Budget::GlyphEntries], held);
    EXPECT_LE(movie->budget.spent, movie->budget.allowed);
    // A movie that was read can still come with a message: error then tells what was dropped, and
    // only a null result means failure.
    EXPECT_NE(error.find("left out"), std::string::npos) << error;
    // Drawn, the text counts a live instance for every glyph: more than the movie may draw.
    auto m = loadBytes(fws);
    ASSERT_TRUE(m->completed) << m->error;
    renderStage(*m->loader);
    // Both movies are read from the same bytes, so the limit of the first holds for the second.
    // The draws counter is checked as well as the display list, because it is what the player
    // itself goes by.
    EXPECT_LE(drawnInstances(*m->root(), *m->loader->movie()), movie->budget.instances);
    EXPECT_LE(m->loader->player()->draws, movie->budget.instances);
}

TEST_F(MovieBudget, EachGlyphIsReadOnceAndOnlyUpToTheNextOne)
{
    // 500 glyphs at one offset, one glyph of 4000 edges: read once, not 500 times.
    std::string error;
    auto movie = readMovie(fontFloodMovie(500, 4000, 3), &error);
    ASSERT_NE(movie, nullptr) << error;
    const auto* font = movie->character(1);
    ASSERT_TRUE(font && font->font);
    ASSERT_EQ(font->font->glyphs.size(), 500u);
    // The last of the 500 entries must hold the full outline too: sharing one offset may save the
    // reading, but must not leave later glyphs empty.
    EXPECT_GT(font->font->glyphs[499].path.elementCount(), 4000);
    // Charging each entry separately would give 500 * 4000 = 2 000 000 edges. The 2 leaves a
    // little room around the 4000 of the single reading.
    EXPECT_LE(movie->budget.count[Budget::Edges], 4000 + 2);
    // Two glyphs where the first has lost its end record: it stops where the second starts.
    Bits a;
    a.shapeBits(1, 0);
    // The align fills the last byte, so that the next glyph starts on a byte boundary, where its
    // offset points.
    a.styleChange(-1, 1, -1, true, 0, 0).lineTo(100, 0).lineTo(0, 100).align(); // no end record
    Bits b;
    b.shapeBits(1, 0);
    b.styleChange(-1, 1, -1, true, 0, 0).lineTo(-300, 0).lineTo(0, -300).lineTo(300, 0).endShape();
    Bits f;
    // Offsets count from the start of the offset table. Two glyph offsets and the code table
    // offset, at 2 bytes each, take 6 bytes, so the first glyph lies at 6, the second after the
    // bytes of a, and the codes after those of b.
    f.u16(1).u8(0).u8(0).u8(0).u16(2).u16(6).u16(6 + int(a.bytes.size()));
    f.u16(6 + int(a.bytes.size() + b.bytes.size())).raw(a.bytes).raw(b.bytes).u8('a').u8('b');
    movie = readMovie(sampleMovieOf(tag(DefineFont2, f)), &error);
    ASSERT_NE(movie, nullptr) << error;
    const auto& glyphs = movie->character(1)->font->glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    // The second glyph lies wholly at negative coordinates, so any of its edges read into the
    // first would stretch this box to the left or upwards.
    EXPECT_EQ(glyphs[0].path.boundingRect(), QRectF(0, 0, 100, 100));
    EXPECT_EQ(glyphs[1].path.boundingRect(), QRectF(-300, -300, 300, 300));
    // And the big one drawn many times weighs its edges.
    auto m = loadBytes(fontFloodMovie(10, 30000, 200));
    ASSERT_TRUE(m->completed) << m->error;
    renderStage(*m->loader);
    EXPECT_LE(m->loader->player()->draws, m->loader->movie()->budget.instances);
    // The text is refused as a whole: depth 1 has no entry at all, rather than a text with some of
    // its glyphs. Its cost is 200 * 30 000 = 6 000 000 edges, though it has just 200 glyph
    // entries.
    EXPECT_EQ(m->root()->displayList().count(1), 0u) << "200 draws of 30 000 edges are more than a frame may take";
}

TEST_F(MovieBudget, BitmapPixelsAreChargedFromTheirDeclaredSizeBeforeDecoding)
{
    // 20 bitmaps of 4096 x 4096 with no pixels in them: 1.3 GB if each were decoded.
    const QByteArray fws = bitmapFloodMovie(20, 4096);
    std::string error;
    auto movie = readMovie(fws, &error);
    ASSERT_NE(movie, nullptr) << error;
    std::int64_t pixels = 0;
    int bitmaps = 0;
    for (const auto& [id, c] : movie->characters)
        if (c.bitmap) {
            pixels += std::int64_t(c.bitmap->image.width()) * c.bitmap->image.height();
            ++bitmaps;
        }
    EXPECT_GE(bitmaps, 1) << "the first fits";
    EXPECT_EQ(movie->budget.count[Budget::Pixels], pixels);
    // A bitmap that was decoded first and then thrown away would raise decodedPixels above the sum
    // of the kept images.
    EXPECT_EQ(movie->budget.decodedPixels, pixels) << "only what is kept was decoded";
    EXPECT_LE(pixels * Budget::pixelBytes, allowanceFor(fws));
    // A JPEG is charged from its header too.
    QImage photo(2048, 2048, QImage::Format_RGB32);
    photo.fill(QColor(90, 90, 90));
    // The lossless bitmap comes first and uses 16 777 216 pixels. Each JPEG after it asks for 4
    // 194 304, a quarter of that, so the budget runs out somewhere between the first JPEG (20) and
    // the last (25).
    QByteArray tags = tag(DefineBitsLossless, Bits().u16(10).u8(5).u16(4096).u16(4096).raw(zlibBytes({})), true);
    for (int i = 0; i < 6; ++i)
        tags += tag(DefineBitsJpeg2, Bits().u16(20 + i).raw(jpegBytes(photo, 10)), true);
    movie = readMovie(sampleMovieOf(tags), &error);
    ASSERT_NE(movie, nullptr) << error;
    EXPECT_LE(movie->budget.count[Budget::Pixels] * Budget::pixelBytes, Budget::floorBytes);
    EXPECT_NE(movie->character(20), nullptr) << "what fits is decoded";
    EXPECT_EQ(movie->character(25), nullptr) << "past the budget: not decoded";
    EXPECT_LE(movie->budget.decodedPixels, movie->budget.count[Budget::Pixels]);
    auto m = loadBytes(fws);
    ASSERT_TRUE(m->completed) << m->error;
    EXPECT_PIXEL(renderStage(*m->loader), 50, 50, qRgb(0, 0, 0)); // the empty bitmap's pixels
}

TEST_F(MovieBudget, EdgeCoordinatesSaturateInsteadOfWrapping)
{
    // From 2^30 - 1 to the right by 65535 twips 20 000 times: past 2^31.
    std::string error;
    auto movie = readMovie(farShapeMovie(20000), &error);
    ASSERT_NE(movie, nullptr) << error;
    const auto* shape = movie->character(1);
    ASSERT_TRUE(shape && shape->shape);
    // The run would end at 1 073 741 823 + 20 000 * 65 535 = 2 384 441 823. Wrapped to 32 bits
    // that is -1 910 525 473, which would move the left side of the box; saturated, the 16 385th
    // edge reaches the largest int and the left side stays where the shape began.
    const QRectF box = shape->shape->built.fillOutline.boundingRect();
    EXPECT_EQ(box.left(), (1 << 30) - 1);
    EXPECT_EQ(box.right(), std::numeric_limits<int>::max());
}

TEST_F(MovieBudget, ShapesGlyphDrawsAndSoundStreamsCountAsInstances)
{
    const int floor = kp::movie::Limits::maxInstances;
    QByteArray shapes = rectShape(1, 0, 0, 20, 20, 0xff0000ff);
    for (int d = 1; d <= floor + 5000; ++d)
        shapes += place(d, 1);
    Bits t;
    t.u16(2).rect(0, 4000, 0, 3000).matrix().u8(1).u8(8);
    t.u8(0x80 | 0x08 | 0x01 | 0x02).u16(1).u16(100).u16(1000).u16(400).u8(100);
    for (int i = 0; i < 100; ++i)
        t.ub(0, 1).sb(10, 8);
    t.align().u8(0);
    QByteArray texts = squareFont() + tag(DefineText, t, true);
    for (int d = 1; d <= 300; ++d) // 30 000 glyph draws
        texts += place(d, 2);
    Bits head;
    head.u8(0x02).ub(3, 4).ub(1, 2).ub(1, 1).ub(0, 1).u16(10);
    Bits block;
    for (int i = 0; i < 10; ++i)
        block.u16(i * 100);
    QByteArray streams = sprite(3, 2, tag(SoundStreamHead2, head) + tag(SoundStreamBlock, block) + showFrame() +
                                          tag(SoundStreamBlock, block) + showFrame());
    // Five clips more than can sound at once, so the test sees both that the limit is reached and
    // that it holds.
    const int streamCount = floor / Budget::streamWeight + 5;
    for (int d = 1; d <= streamCount; ++d)
        streams += place(d, 3);
    // The sound case has 0 here because its sprites hold no shapes or texts, so drawnInstances
    // finds nothing in them. The loop also uses the 0 to recognise that case.
    struct Case {
        const char* what;
        QByteArray fws;
        std::int64_t atLeast; // placed: as many as fit
    } cases[] = {{"shapes", sampleMovieOf(shapes), floor / 2},
                 {"glyph draws", sampleMovieOf(texts), floor / 4}, // a glyph weighs its edges too
                 {"sound streams", sampleMovieOf(streams), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = loadBytes(c.fws);
        ASSERT_TRUE(m->completed) << m->error;
        playFrames(1, 12);
        const auto* movie = m->loader->movie();
        // Thousands of placements do not raise the limit: these files are still small enough to
        // get the minimum.
        EXPECT_EQ(movie->budget.instances, floor);
        const std::int64_t drawn = drawnInstances(*m->root(), *movie);
        EXPECT_LE(drawn, floor);
        EXPECT_GE(drawn, c.atLeast);
        EXPECT_LE(m->loader->player()->draws, floor);
        int sounding = 0;
        for (const auto& [depth, inst] : m->root()->displayList())
            sounding += inst.clip && inst.clip->streamSoundPlaying();
        EXPECT_LE(sounding * Budget::streamWeight, floor);
        if (c.atLeast == 0) {
            // Running out of budget silences a clip but does not remove it, so the display list is
            // complete while only part of it sounds.
            EXPECT_EQ(int(m->root()->displayList().size()), streamCount) << "every clip is placed";
            EXPECT_EQ(sounding, floor / Budget::streamWeight) << "as many as fit sound";
        }
        m->loader->unloadAndStop();
    }
}

// Going back rebuilds the display list: what it held before is not counted twice.
TEST_F(MovieBudget, AFrameThatFitsStillFitsWhenGoneBackTo)
{
    // If the old list were still charged during the rebuild, the total would be 3/4 + 3/4 of the
    // limit and some shapes would be missing after the return to frame 1.
    const int shapes = kp::movie::Limits::maxInstances * 3 / 8; // each weighs two: 3/4 of what fits
    QByteArray tags = rectShape(1, 0, 0, 20, 20, 0xff0000ff);
    for (int d = 1; d <= shapes; ++d)
        tags += place(d, 1);
    auto m = loadBytes(swf(tags + showFrame() + showFrame(), 2000, 2000, 12, 2));
    ASSERT_TRUE(m->completed) << m->error;
    ASSERT_EQ(int(m->root()->displayList().size()), shapes);
    m->root()->gotoAndStop(2);
    m->root()->gotoAndStop(1);
    EXPECT_EQ(int(m->root()->displayList().size()), shapes);
    // An exact match, so that neither a charge left over from the old list nor one lost in the
    // rebuild goes unnoticed.
    EXPECT_EQ(m->loader->player()->draws, shapes * int(m->loader->movie()->character(1)->weight));
}

TEST_F(MovieBudget, BitmapTagsDecodeOnlyJpegPngAndGif)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(QColor(0, 0, 255));
    auto encoded = [&](const char* format) {
        QByteArray out;
        QBuffer buf(&out);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, format);
        return out;
    };
    // A 1 x 1 GIF of one blue pixel (Qt writes none).
    const QByteArray gif("GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\x00\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
                         "\x00\x02\x02\x44\x01\x00;",
                         35);
    // Qt writes the last three formats itself, so their refusal has to come from the movie reader
    // and not from a missing encoder.
    struct Case {
        const char* what;
        QByteArray data;
        bool decoded;
    } cases[] = {{"JPEG", encoded("JPG"), true}, {"PNG", encoded("PNG"), true}, {"GIF", gif, true},
                 {"BMP", encoded("BMP"), false}, {"PPM", encoded("PPM"), false}, {"XPM", encoded("XPM"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Qt returns no data for a format it cannot write, and an empty tag would be refused for
        // another reason than the one tested.
        ASSERT_FALSE(c.data.isEmpty());
        std::string error;
        auto movie = readMovie(sampleMovieOf(tag(DefineBitsJpeg2, Bits().u16(5).raw(c.data), true)), &error);
        ASSERT_NE(movie, nullptr) << error;
        const auto* b = movie->character(5);
        // A refused picture may leave no character or one without a bitmap; both count as not
        // decoded, and the movie itself must still load.
        EXPECT_EQ(b && b->bitmap, c.decoded) << error;
        if (b && b->bitmap)
            EXPECT_PIXEL(b->bitmap->image, 0, 0, qRgb(0, 0, 255));
        else
            EXPECT_NE(error.find("not JPEG, PNG or GIF"), std::string::npos) << error;
    }
}

TEST_F(MovieBudget, TheLzmaDecoderTakesNoMoreMemoryThanTheOutputNeeds)
{
    const QByteArray fws = sampleMovieOf(rectShape(1, 0, 0, 2000, 2000, 0xff0000ff) + place(1, 1));
    // The loaded movie is a temporary that lives until the end of this statement, long enough for
    // the image to be rendered and returned.
    const QImage want = renderStage(*loadBytes(fws)->loader);
    // A larger dictionary than the encoder used decodes the same; the header may ask for any size.
    for (std::uint32_t dict : {8u << 20, 200u << 20, 1u << 30, 0xffffffffu}) {
        SCOPED_TRACE(dict);
        // Bytes 13 to 16 hold the dictionary size, lowest byte first, after the 12-byte file
        // header and one byte of LZMA properties. The compressed data is left as it is.
        QByteArray zws = compressLzma(fws);
        for (int i = 0; i < 4; ++i)
            zws[13 + i] = char(dict >> (8 * i));
        std::string error;
        auto movie = readMovie(zws, &error);
        ASSERT_NE(movie, nullptr) << error;
        EXPECT_TRUE(error.empty()) << error;
        // Without this a counter that was never filled in would pass the upper limit below.
        EXPECT_GT(movie->budget.decoderBytes, 0u);
        EXPECT_LE(movie->budget.decoderBytes, std::size_t(fws.size()) + (1u << 20));
        auto m = loadBytes(zws);
        ASSERT_TRUE(m->completed) << m->error;
        EXPECT_EQ(renderStage(*m->loader), want);
    }
}

TEST_F(MovieBudget, ACutOrMislabelledFileLogsOneWarningNamingBothEnds)
{
    const QByteArray fws = sampleMovieOf(rectShape(1, 0, 0, 2000, 2000, 0xff0000ff) + place(1, 1));
    const std::string size = std::to_string(fws.size());
    QByteArray longer = fws + QByteArray(10, '\0');
    QByteArray shortHeader = fws;
    // Bytes 4 to 7 hold the length, lowest byte first, and only the lowest is changed. This gives
    // size - 10 as long as the subtraction does not borrow from the higher bytes.
    shortHeader[4] = char(fws.size() - 10);
    QByteArray cws = compressZlib(fws);
    QByteArray cwsShort = cws;
    // The length field of a compressed file also states the uncompressed size, so the same change
    // works here.
    cwsShort[4] = char(fws.size() - 10);
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<std::string> says;
    } cases[] = {
        {"cut", fws.left(fws.size() - 12), {"ends at byte " + std::to_string(fws.size() - 12), "declares " + size}},
        {"longer than its header", longer, {"past the " + size + " bytes", "to byte " + std::to_string(fws.size() + 10)}},
        {"header too short", shortHeader, {"past the " + std::to_string(fws.size() - 10) + " bytes"}},
        {"compressed and cut", cws.left(cws.size() - 6), {"ends at byte", "declares " + size}},
        {"compressed, header too short", cwsShort, {"past the " + std::to_string(fws.size() - 10) + " bytes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kp::Log::startCapture();
        auto m = loadBytes(c.bytes);
        // The lines are copied and the capture ended before the first ASSERT, which would
        // otherwise leave the test with the capture still on.
        const std::vector<std::string> lines = kp::Log::captured();
        kp::Log::stopCapture();
        ASSERT_TRUE(m->completed) << m->error;
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind("movie: ", 0), 0u) << lines[0];
        for (const std::string& part : c.says)
            EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
        // The loader's warning is the logged line without its prefix "movie: ", which is 7
        // characters long.
        EXPECT_EQ(m->loader->warning(), lines[0].substr(7));
        renderStage(*m->loader); // what is there plays
    }
    kp::Log::startCapture();
    auto whole = loadBytes(fws);
    EXPECT_TRUE(kp::Log::captured().empty()) << "an intact file says nothing";
    kp::Log::stopCapture();
}

} // namespace
