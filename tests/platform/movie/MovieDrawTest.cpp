// What the stage shows: fills assembled from edge records, gradients, bitmaps,
// strokes, masks, morphs and text, checked at chosen pixels.
#include "MovieTestUtil.h"
#include "SwfBytes.h"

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

} // namespace
