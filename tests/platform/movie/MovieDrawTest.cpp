// What the stage shows: fills assembled from edge records, gradients, bitmaps,
// strokes, masks, morphs and text, checked at chosen pixels.
#include "MovieTestUtil.h"
#include "SwfSamples.h"

#include <QBuffer>

using namespace swftest;

namespace {

class MovieDraw : public MovieTest {};

QImage stageOf(const QByteArray& tags, int w = 2000, int h = 2000)
{
    auto m = loadBytes(swf(tags + showFrame(), w, h));
    EXPECT_TRUE(m->completed) << m->error;
    return m->completed ? renderStage(*m->loader) : QImage();
}

// Two squares sharing an edge, as drawing tools write them: the outline once with the
// inside on the right (fill1), the shared edge once with red on its right and blue on its left.
TEST_F(MovieDraw, EdgesWithFillsOnBothSidesCloseIntoEachFill)
{
    Bits b;
    b.u16(1).rect(0, 2000, 0, 1000);
    b.u8(2).u8(0x00).rgba(0xff0000ff).u8(0x00).rgba(0x0000ffff).u8(0);
    b.shapeBits(2, 0);
    // The shared edge first, going down: red (1) on its right, blue (2) on its left.
    b.styleChange(2, 1, -1, true, 1000, 0).lineTo(0, 1000);
    // The blue outline, then the red one, each as a run that begins mid-way.
    b.styleChange(0, 2, -1, true, 2000, 1000).lineTo(-1000, 0);
    b.styleChange(0, 2, -1, true, 1000, 0).lineTo(1000, 0).lineTo(0, 1000);
    b.styleChange(0, 1, -1, true, 1000, 1000).lineTo(-1000, 0).lineTo(0, -1000).lineTo(1000, 0);
    b.endShape();
    QImage img = stageOf(tag(DefineShape3, b) + place(1, 1));
    EXPECT_PIXEL(img, 25, 25, qRgb(255, 0, 0));
    EXPECT_PIXEL(img, 75, 25, qRgb(0, 0, 255));
    EXPECT_PIXEL(img, 49, 10, qRgb(255, 0, 0));
    EXPECT_PIXEL(img, 51, 40, qRgb(0, 0, 255));
    EXPECT_PIXEL(img, 50, 75, qRgb(255, 255, 255));
}

TEST_F(MovieDraw, AHoleDrawnWithTheFillOnItsOtherSideStaysEmpty)
{
    Bits b;
    b.u16(1).rect(0, 1500, 0, 1500);
    b.u8(1).u8(0x00).rgba(0x008000ff).u8(0);
    b.shapeBits(1, 0);
    b.styleChange(0, 1, -1, true, 0, 0).lineTo(1500, 0).lineTo(0, 1500).lineTo(-1500, 0).lineTo(0, -1500);
    // The inner square, same turn, green on its left.
    b.styleChange(1, 0, -1, true, 500, 500).lineTo(500, 0).lineTo(0, 500).lineTo(-500, 0).lineTo(0, -500);
    b.endShape();
    QImage img = stageOf(tag(DefineShape3, b) + place(1, 1));
    EXPECT_PIXEL(img, 10, 10, qRgb(0, 128, 0));
    EXPECT_PIXEL(img, 37, 37, qRgb(255, 255, 255));
    EXPECT_PIXEL(img, 65, 37, qRgb(0, 128, 0));
}

TEST_F(MovieDraw, PlacementMatrixAndColourTransform)
{
    Bits p;
    p.u8(0x02 | 0x04 | 0x08).u16(1).u16(1).matrix(2, 2, 0, 0, 200, 200);
    // Multiply red by 0.5, alpha by 0.5; add 100 to blue.
    p.ub(1, 1).ub(1, 1).ub(10, 4).sb(128, 10).sb(256, 10).sb(256, 10).sb(128, 10).sb(0, 10).sb(0, 10).sb(100, 10).sb(0, 10);
    QImage img = stageOf(rectShape(1, 0, 0, 200, 200, 0xff0000ff) + tag(PlaceObject2, p));
    // Twice the size from 10 px: 10..30 px. Red 128 at half alpha over white; blue 100 at half alpha.
    EXPECT_PIXEL(img, 12, 28, qRgb(191, 127, 177));
    EXPECT_PIXEL(img, 32, 20, qRgb(255, 255, 255));
    EXPECT_PIXEL(img, 8, 8, qRgb(255, 255, 255));
}

TEST_F(MovieDraw, LinearAndRadialGradients)
{
    // A 1000-twip square; the gradient square (32768 wide) scaled to it.
    auto gradShape = [](int id, int type, int spread) {
        Bits b;
        b.u16(id).rect(0, 1000, 0, 1000).u8(1).u8(type).matrix(1000.0 / 32768, 1000.0 / 32768, 0, 0, 500, 500);
        b.ub(std::uint32_t(spread), 2).ub(0, 2).ub(2, 4).u8(0).rgba(0xff0000ff).u8(255).rgba(0x0000ffff);
        if (type == 0x13)
            b.u16(int(-0.5 * 256) & 0xffff);
        b.u8(0).shapeBits(1, 0);
        b.styleChange(-1, 1, -1, true, 0, 0).lineTo(1000, 0).lineTo(0, 1000).lineTo(-1000, 0).lineTo(0, -1000);
        b.endShape();
        return tag(DefineShape3, b);
    };
    QImage img = stageOf(gradShape(1, 0x10, 0) + gradShape(2, 0x12, 0) + gradShape(3, 0x13, 0) +
                         place(1, 1) + place(2, 2, 1000, 0) + place(3, 3, 0, 1000));
    EXPECT_PIXEL(img, 1, 25, qRgb(250, 0, 5));
    EXPECT_PIXEL(img, 48, 25, qRgb(5, 0, 250));
    EXPECT_PIXEL(img, 25, 25, qRgb(128, 0, 127));
    EXPECT_TRUE(near(pixel(img, 75, 25), qRgb(255, 0, 0), 10)); // radial centre
    EXPECT_PIXEL(img, 51, 1, qRgb(0, 0, 255));
    QRgb focalLeft = pixel(img, 15, 75), focalRight = pixel(img, 35, 75);
    EXPECT_GT(qRed(focalLeft), qRed(focalRight)) << "the focal point lies left of the centre";
}

TEST_F(MovieDraw, StrokesHaveTheirWidthAndColour)
{
    Bits b;
    b.u16(1).rect(-100, 1100, -100, 1100).u8(0).u8(1).u16(200).rgba(0x000000ff).shapeBits(0, 1);
    b.styleChange(-1, -1, 1, true, 0, 500).lineTo(1000, 0).endShape();
    QImage img = stageOf(tag(DefineShape3, b) + place(1, 1));
    EXPECT_PIXEL(img, 25, 25, qRgb(0, 0, 0));
    EXPECT_PIXEL(img, 25, 21, qRgb(0, 0, 0));
    EXPECT_PIXEL(img, 25, 18, qRgb(255, 255, 255)); // 10 px wide: 20..30
    EXPECT_PIXEL(img, 25, 32, qRgb(255, 255, 255));
}

TEST_F(MovieDraw, AClipDepthMaskHidesWhatLiesOutsideIt)
{
    // Depth 1 masks depths 2..3 with a 500-twip square; depth 4 is unmasked.
    Bits mask;
    mask.u8(0x02 | 0x04 | 0x40).u16(1).u16(1).matrix(1, 1, 0, 0, 250, 250).u16(3);
    QImage img = stageOf(rectShape(1, 0, 0, 500, 500, 0x00ff00ff) + rectShape(2, 0, 0, 2000, 1000, 0xff0000ff) +
                         rectShape(3, 0, 0, 2000, 400, 0x0000ffff) + tag(PlaceObject2, mask) + place(2, 2) +
                         place(4, 3, 0, 1500));
    EXPECT_PIXEL(img, 25, 25, qRgb(255, 0, 0));     // inside the mask
    EXPECT_PIXEL(img, 5, 5, qRgb(255, 255, 255));   // outside: hidden
    EXPECT_PIXEL(img, 60, 25, qRgb(255, 255, 255));
    EXPECT_PIXEL(img, 60, 80, qRgb(0, 0, 255));     // depth 4 is above the mask's reach
}

// A red 1000-twip square that grows into a blue 2000 x 1000 rectangle.
QByteArray growingMorph(int id) { return growingMorphTag(id, 2000); }

TEST_F(MovieDraw, AMorphIsDrawnAtItsPlacementsRatio)
{
    auto at = [](int depth, int ratio, int y) {
        Bits p;
        p.u8(0x02 | 0x04 | 0x10).u16(depth).u16(1).matrix(1, 1, 0, 0, 0, y).u16(ratio);
        return tag(PlaceObject2, p);
    };
    QImage img = stageOf(growingMorph(1) + at(1, 0, 0) + at(2, 32768, 1000) + at(3, 65535, 2000), 2000, 3000);
    EXPECT_PIXEL(img, 25, 25, qRgb(255, 0, 0));
    EXPECT_PIXEL(img, 60, 25, qRgb(255, 255, 255));
    EXPECT_PIXEL(img, 25, 75, qRgb(128, 0, 128)); // half way: 1500 wide, purple
    EXPECT_PIXEL(img, 70, 75, qRgb(128, 0, 128));
    EXPECT_PIXEL(img, 80, 75, qRgb(255, 255, 255));
    EXPECT_PIXEL(img, 25, 125, qRgb(0, 0, 255));
    EXPECT_PIXEL(img, 95, 125, qRgb(0, 0, 255));

    // A later frame changes only the ratio.
    Bits move;
    move.u8(0x01 | 0x10).u16(1).u16(65535);
    auto m = loadBytes(swf(growingMorph(1) + at(1, 0, 0) + showFrame() + tag(PlaceObject2, move) + showFrame()));
    m->root()->gotoAndStop(2);
    EXPECT_PIXEL(renderStage(*m->loader), 75, 25, qRgb(0, 0, 255));
    m->root()->gotoAndStop(1);
    EXPECT_PIXEL(renderStage(*m->loader), 75, 25, qRgb(255, 255, 255));
}

QByteArray jpegOf(const QColor& c, int w = 16, int h = 16)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 95);
    return out;
}

// Splits a JPEG into its tables (quantisation and Huffman segments) and the image without them.
void splitJpeg(const QByteArray& jpeg, QByteArray* tables, QByteArray* image)
{
    *tables = QByteArray("\xff\xd8", 2);
    *image = QByteArray("\xff\xd8", 2);
    int at = 2;
    while (at + 4 <= jpeg.size()) {
        const int marker = quint8(jpeg[at + 1]);
        const int len = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        if (marker == 0xda) { // start of scan: the rest is image data
            *image += jpeg.mid(at);
            break;
        }
        (marker == 0xdb || marker == 0xc4 ? *tables : *image) += jpeg.mid(at, 2 + len);
        at += 2 + len;
    }
    *tables += QByteArray("\xff\xd9", 2);
}

TEST_F(MovieDraw, JpegBitmapsWithSharedTablesAndAlpha)
{
    QByteArray tables, image;
    splitJpeg(jpegOf(QColor(255, 128, 0)), &tables, &image);
    ASSERT_FALSE(image.contains(QByteArray("\xff\xdb", 2))) << "the image half has no tables of its own";
    Bits bits;
    bits.u16(5).raw(image);
    const QByteArray shape = bitmapRectShape(1, 5, 0x41, 320, 320, 1) + place(1, 1);
    QImage img = stageOf(tag(JpegTables, tables) + tag(DefineBits, bits) + shape);
    EXPECT_TRUE(near(pixel(img, 8, 8), qRgb(255, 128, 0), 12)) << std::hex << pixel(img, 8, 8);
    EXPECT_PIXEL(img, 30, 30, qRgb(255, 255, 255));
    // Without the tables it cannot decode: nothing drawn, the movie still loads.
    QImage bare = stageOf(tag(DefineBits, bits) + shape);
    EXPECT_PIXEL(bare, 8, 8, qRgb(255, 255, 255));

    // JPEG3: the image with a zlib alpha plane, transparent on the left half.
    QByteArray full = jpegOf(QColor(0, 128, 255));
    QByteArray alpha;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            alpha.append(char(x < 8 ? 0 : 255));
    Bits j3;
    j3.u16(6).u32(std::uint32_t(full.size())).raw(full).raw(zlibBytes(alpha));
    QImage withAlpha = stageOf(tag(DefineBitsJpeg3, j3) + bitmapRectShape(1, 6, 0x43, 320, 320, 1) + place(1, 1));
    EXPECT_PIXEL(withAlpha, 3, 8, qRgb(255, 255, 255));
    EXPECT_TRUE(near(pixel(withAlpha, 12, 8), qRgb(0, 128, 255), 12)) << std::hex << pixel(withAlpha, 12, 8);
}

TEST_F(MovieDraw, LosslessBitmapsInEachFormat)
{
    struct Case {
        const char* what;
        int code, format;
        QByteArray table, pixels; // before compression; rows padded to 32 bits
        QRgb left, right;         // the 2 x 1 picture over white
    } cases[] = {
        {"colour-mapped", DefineBitsLossless, 3, QByteArray("\xff\x00\x00\x00\x80\x00", 6),
         QByteArray("\x01\x00\x00\x00", 4), qRgb(0, 128, 0), qRgb(255, 0, 0)},
        {"15-bit", DefineBitsLossless, 4, {}, QByteArray("\x7c\x00\x00\x1f", 4), qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"24-bit", DefineBitsLossless, 5, {}, QByteArray("\x00\x10\x20\x30\x00\xf0\xe0\xd0", 8),
         qRgb(0x10, 0x20, 0x30), qRgb(0xf0, 0xe0, 0xd0)},
        {"colour-mapped with alpha", DefineBitsLossless2, 3, QByteArray("\x00\x00\xff\xff\xff\x00\x00\x80", 8),
         QByteArray("\x00\x01\x00\x00", 4), qRgb(0, 0, 255), qRgb(255, 127, 127)},
        {"premultiplied ARGB", DefineBitsLossless2, 5, {}, QByteArray("\x80\x80\x00\x00\xff\x00\xff\x00", 8),
         qRgb(255, 127, 127), qRgb(0, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bits b;
        b.u16(5).u8(c.format).u16(2).u16(1);
        if (c.format == 3)
            b.u8(int(c.table.size() / (c.code == DefineBitsLossless2 ? 4 : 3)) - 1);
        b.raw(zlibBytes(c.table + c.pixels));
        QImage img = stageOf(tag(c.code, b) + bitmapRectShape(1, 5, 0x43, 400, 200, 10) + place(1, 1));
        EXPECT_PIXEL(img, 5, 5, c.left);
        EXPECT_PIXEL(img, 15, 5, c.right);
    }
}

TEST_F(MovieDraw, RepeatingBitmapFillsTile)
{
    Bits b;
    b.u16(5).u8(5).u16(2).u16(1).raw(zlibBytes(QByteArray("\x00\xff\x00\x00\x00\x00\x00\xff", 8)));
    QImage img = stageOf(tag(DefineBitsLossless, b) + bitmapRectShape(1, 5, 0x42, 1200, 200, 10) + place(1, 1));
    for (int x : {5, 25, 45})
        EXPECT_PIXEL(img, x, 5, qRgb(255, 0, 0));
    for (int x : {15, 35, 55})
        EXPECT_PIXEL(img, x, 5, qRgb(0, 0, 255));
}

// One glyph: a box half an em wide and one em tall standing on the baseline, in `em` units.
QByteArray boxGlyph(int em)
{
    Bits g;
    g.shapeBits(1, 0);
    g.styleChange(-1, 1, -1, true, 0, -em).lineTo(em / 2, 0).lineTo(0, em).lineTo(-em / 2, 0).lineTo(0, -em);
    g.endShape();
    return g.bytes;
}

TEST_F(MovieDraw, StaticTextFromEmbeddedGlyphs)
{
    Bits font1;
    font1.u16(3).u16(2).raw(boxGlyph(1024)); // offset table of one entry, then the glyph
    Bits font3;
    font3.u16(3).u8(0).u8(0).u8(1).u8('A').u16(1).u16(4).u16(4 + int(boxGlyph(20480).size())).raw(boxGlyph(20480)).u16('A');
    for (const QByteArray& font : {tag(DefineFont, font1), tag(DefineFont3, font3)}) {
        SCOPED_TRACE(font.toHex().left(8).toStdString());
        // Two glyphs 20 px tall, 30 px apart, baseline at y 40 px, starting at x 10 px, in dark blue.
        Bits t;
        t.u16(4).rect(0, 2000, 0, 2000).matrix().u8(1).u8(12);
        t.u8(0x80 | 0x08 | 0x04 | 0x02 | 0x01).u16(3).rgb(0x000080).u16(200).u16(800).u16(400);
        t.u8(2).ub(0, 1).sb(600, 12).ub(0, 1).sb(600, 12).align().u8(0);
        QImage img = stageOf(font + tag(DefineText, t) + place(1, 4));
        EXPECT_PIXEL(img, 15, 30, qRgb(0, 0, 128));
        EXPECT_PIXEL(img, 15, 45, qRgb(255, 255, 255)); // below the baseline
        EXPECT_PIXEL(img, 25, 30, qRgb(255, 255, 255)); // between the glyphs
        EXPECT_PIXEL(img, 45, 30, qRgb(0, 0, 128));
    }
}

TEST_F(MovieDraw, EditTextIsDrawnInsideItsBounds)
{
    Bits e;
    e.u16(4).rect(400, 1600, 400, 1000).u8(0x80 | 0x04).u8(0).rgba(0x000000ff).str("").str("Hello");
    QImage img = stageOf(tag(DefineEditText, e) + place(1, 4));
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            bool ink = qGray(pixel(img, x, y)) < 128;
            bool in = x >= 20 && x < 80 && y >= 20 && y < 50;
            (in ? inside : outside) += ink;
        }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

} // namespace
