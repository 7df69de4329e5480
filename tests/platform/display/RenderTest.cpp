/*
 * Draws small scenes into images without a window and checks chosen pixels, and also checks text
 * measurement, slice arithmetic, quad batches and repaint tracking. `renderToImage` returns a
 * picture of the scene, while `paintFrame` updates the engine's kept frame and uses up the
 * recorded damage. The `RenderedScene` tests share one layout that is built afresh for each of
 * them; the others set up just what they need. Sampled pixels sit well inside a region, or close
 * to an edge whose position is the point of the check.
 */
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Scheduler.h"

#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kp;

namespace {

// 50 x 50: a 10-pixel red frame around a blue middle.
TexturePtr framedTexture()
{
    QImage img(50, 50, QImage::Format_ARGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    p.fillRect(10, 10, 30, 30, QColor(0, 0, 255));
    // Painting must be finished before the image is handed to the texture, since an active painter
    // still holds it.
    p.end();
    return Texture::fromImage(img);
}

// Compares the three colour channels separately and ignores alpha. The tolerance absorbs rounding
// from blending, for instance 127 against 128 at half opacity.
bool near(QRgb c, int r, int g, int b, int tol = 8)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

// Counts pixels with a grey value under 100. `bottom()` and `right()` of a QRect are inclusive, so
// the loops use <=. The area must lie inside the image. Grey is weighted by channel, so pure red
// (87) and pure blue (39) count as dark too, not just black.
int darkPixels(const QImage& img, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < 100)
                ++n;
    return n;
}

// Draws one text over white in an engine of its own, so two results can be compared pixel by
// pixel. The white quad is added first and therefore lies behind the text; without it the black
// glyphs would vanish into the black background.
QImage renderText(const std::string& text, int size)
{
    Engine engine(200, 200);
    auto bg = std::make_shared<Quad>(200, 200, 0xFFFFFF);
    auto root = std::make_shared<Sprite>();
    root->addChild(bg);
    auto tf = std::make_shared<TextField>(200, 200, text, "WenQuanYi Micro Hei", size);
    root->addChild(tf);
    engine.setRoot(root);
    return engine.renderToImage();
}

// Holds the scene and its rendered picture. GoogleTest creates a new fixture object for each test,
// so changes made in one never reach another.
class RenderedScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::make_shared<Sprite>();
        engine.setRoot(root);
        root->addChild(std::make_shared<Quad>(720, 1280, 0xFFFFFF));

        // The inner rectangle matches the blue middle of the texture, leaving 10-pixel borders.
        // Once sized, the panel covers x 20..220 and y 20..120, which the pixel checks rely on.
        panel = std::make_shared<Scale9Image>(framedTexture(), QRectF(10, 10, 30, 30));
        panel->setPosition(20, 20);
        panel->setWidth(200);
        panel->setHeight(100);
        root->addChild(panel);

        // A width of 0 lets the field take its width from the text.
        chinese = std::make_shared<TextField>(0, 0, "田中文", "WenQuanYi Micro Hei", 80);
        chinese->setPosition(20, 200);
        root->addChild(chinese);

        html = std::make_shared<TextField>(600, 0);
        html->setStyleSheet(".red{color:#FD576E;} .big{font-size:60pt;} .align-right{text-align:right;}");
        // Both pairs of blocks are large, but just the first pair is red. A full block fills its
        // cell, so one sampled pixel is enough to read the colour.
        html->setHtmlText("<span class='big'><span class='red'>██</span>██</span>");
        html->setPosition(20, 400);
        root->addChild(html);

        right = std::make_shared<TextField>(600, 0);
        right->setStyleSheet(".align-right{text-align:right;} .big{font-size:40pt}");
        right->setHtmlText("<span class='align-right'><span class='big'>█</span></span>");
        right->setPosition(20, 600);
        root->addChild(right);

        // The picture goes through a PNG file and back, so the checks see what was saved. The
        // directory is deleted when SetUp ends, by which time `png` has loaded the pixels. A
        // failed save is a fatal failure here, and the test body is then skipped.
        QTemporaryDir dir;
        const QString path = dir.path() + "/scene.png";
        ASSERT_TRUE(engine.renderToImage().save(path));
        png = QImage(path).convertToFormat(QImage::Format_RGB32);
    }

    // Declared before the display objects, so it is destroyed after these pointers are released.
    Engine engine{720, 1280};
    SpritePtr root;
    Scale9ImagePtr panel;
    TextFieldPtr chinese, html, right;
    QImage png;
};

} // namespace

TEST_F(RenderedScene, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    ASSERT_EQ(png.size(), QSize(720, 1280));
    EXPECT_TRUE(near(png.pixel(24, 24), 255, 0, 0));   // top-left corner
    EXPECT_TRUE(near(png.pixel(120, 24), 255, 0, 0));  // top edge, stretched
    EXPECT_TRUE(near(png.pixel(120, 70), 0, 0, 255));  // middle
    EXPECT_TRUE(near(png.pixel(214, 70), 255, 0, 0));  // right edge keeps its 10 pixels
    // The right border starts at 220 - 10 = 210. Scaling the whole texture by 4 would put x = 208
    // at texture column 47, inside the red frame, so blue here proves the border was not
    // stretched.
    EXPECT_TRUE(near(png.pixel(208, 70), 0, 0, 255));
    EXPECT_TRUE(near(png.pixel(120, 115), 255, 0, 0)); // bottom edge
    EXPECT_TRUE(near(png.pixel(120, 125), 255, 255, 255)); // below the panel: background
}

TEST_F(RenderedScene, ChineseGlyphsHaveInteriorStrokes)
{
    // "田": the middle of the first glyph is crossed by strokes; a missing-glyph box is hollow.
    const double h = chinese->textHeight();
    ASSERT_GT(chinese->textWidth(), 200); // three wide glyphs
    ASSERT_GT(h, 60);
    // The glyphs start 2 pixels inside the field, which stands at (20, 200).
    const int gx = 20 + 2, gy = 200 + 2;
    const int glyphW = static_cast<int>(chinese->textWidth() / 3);
    int cx = gx + glyphW / 2, cy = gy + static_cast<int>(h) / 2;
    // A 9-pixel band around the centre line, with 10 pixels trimmed at both ends so that the
    // glyph's outer frame does not supply the dark pixels.
    EXPECT_GT(darkPixels(png, QRect(cx - 4, gy + 10, 9, static_cast<int>(h) - 20)), 20); // vertical stroke
    EXPECT_GT(darkPixels(png, QRect(gx + 10, cy - 4, glyphW - 20, 9)), 20);             // horizontal stroke
    // Between the strokes the glyph is open.
    EXPECT_EQ(darkPixels(png, QRect(gx + glyphW / 4 - 2, gy + static_cast<int>(h) / 4 + 2, 5, 5)), 0);

    // The same text drawn as the font's missing-glyph box looks different.
    QImage glyph = renderText("田", 80);
    QImage missing = renderText("\xEE\x80\x80", 80); // a private-use code point no font draws
    // Each pixel is reduced to dark or light at 128 and the two pictures are compared over the
    // top-left 120 x 120 area, which has room for an 80-pixel glyph. If both texts came out as the
    // same box, the count would be about 0.
    int differing = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            if ((qGray(glyph.pixel(x, y)) < 128) != (qGray(missing.pixel(x, y)) < 128))
                ++differing;
    EXPECT_GT(differing, 300);
}

TEST_F(RenderedScene, CssClassColoursItsSpanAndSizesInPoints)
{
    // 60pt is 60 stage pixels: one line of about that height.
    EXPECT_GT(html->textHeight(), 55);
    // Two lines at this size would need about 120 pixels, so the upper limit also catches unwanted
    // wrapping.
    EXPECT_LT(html->textHeight(), 100);
    // Four equal blocks make up the text width, red in the first half and black in the second. A
    // width of 240, for example, gives samples 60 and 180 pixels in, each in the middle of its
    // half.
    const double half = html->textWidth() / 2;
    ASSERT_GT(half, 20);
    const int y = 400 + 2 + static_cast<int>(html->textHeight() / 2);
    EXPECT_TRUE(near(png.pixel(20 + 2 + static_cast<int>(half / 2), y), 0xFD, 0x57, 0x6E));
    EXPECT_TRUE(near(png.pixel(20 + 2 + static_cast<int>(half * 1.5), y), 0, 0, 0));
}

TEST_F(RenderedScene, AlignmentClassOnASpanAlignsItsLine)
{
    // The strip is the full 600-pixel width of the field, with a little extra height for the
    // inset. The text must leave the left half (x 20..319) empty and show in the right half,
    // although the class sits on an inline span.
    const QRect line(20, 600, 600, static_cast<int>(right->textHeight()) + 4);
    EXPECT_EQ(darkPixels(png, QRect(line.left(), line.top(), 300, line.height())), 0);
    EXPECT_GT(darkPixels(png, QRect(line.left() + 300, line.top(), 300, line.height())), 100);
}

TEST(TextFields, MeasureAsSoonAsTextIsSetAndWrapToWidth)
{
    TextField tf(0, 0, "", "", 30);
    // No engine or stage is involved: measurements are current as soon as the text is set.
    EXPECT_EQ(tf.textWidth(), 0);
    tf.setText("Hello");
    const double one = tf.textWidth();
    EXPECT_GT(one, 30);
    tf.setText("HelloHello");
    EXPECT_NEAR(tf.textWidth(), 2 * one, 4);
    // Without a set width the field fits its text plus one gutter on each side.
    EXPECT_NEAR(tf.width(), tf.textWidth() + 2 * TextField::GUTTER, 1e-9);
    const double lineHeight = tf.textHeight();
    EXPECT_GT(lineHeight, 28);

    tf.setText("one two three four five six seven eight nine ten");
    // A set width ends the automatic fit, so `width()` stays 200 below even though the wrapped
    // text may be narrower.
    tf.setWidth(200);
    tf.setWordWrap(true);
    EXPECT_LE(tf.textWidth(), 200);
    // More than 2.5 line heights means at least three lines.
    EXPECT_GT(tf.textHeight(), 2.5 * lineHeight);
    EXPECT_EQ(tf.width(), 200);
    tf.setWordWrap(false);
    EXPECT_NEAR(tf.textHeight(), lineHeight, 1);

    // Chinese has no spaces: it wraps between characters.
    TextField zh(200, 0, "我们一起学习英语听力和口语练习", "WenQuanYi Micro Hei", 30);
    zh.setWordWrap(true);
    EXPECT_LE(zh.textWidth(), 200);
    // Fifteen characters of about 30 pixels need some 450, so a 200-pixel field takes at least
    // three lines.
    EXPECT_GT(zh.textHeight(), 2 * lineHeight);

    TextField html(300, 0);
    html.setHtmlText("a<br/>b<br/>c");
    EXPECT_EQ(html.plainText(), "a\nb\nc");
    TextField plain(300, 0, "a\nb\nc", "", 12);
    EXPECT_NEAR(html.textHeight() / 3, plain.textHeight() / 3, 3);
    TextField carriage(300, 0, "a\rb\r\nc", "", 12); // old-style line ends
    // A lone \r and the pair \r\n are one line break each. Counting the pair twice would give four
    // lines instead of three.
    EXPECT_EQ(carriage.textHeight(), plain.textHeight());
    TextField unitless(300, 0);
    unitless.setStyleSheet(".s{font-size: 40}");
    unitless.setHtmlText("<span class='s'>x</span>");
    // A font size without a unit still applies: the line is about 40 high.
    EXPECT_GT(unitless.textHeight(), 38);
}

TEST(Painter, PaintsOnlyAfterChanges)
{
    Engine engine(100, 100);
    auto q = std::make_shared<Quad>(10, 10, 0x00FF00);
    engine.setRoot(q);
    EXPECT_TRUE(engine.needsRepaint());
    // Painting returns the region it repainted and clears the pending state, so a second call
    // straight after returns an empty region.
    EXPECT_FALSE(engine.paintFrame().isEmpty());
    // Keeps the earlier picture: QImage shares its pixels until one side is written to, so the
    // next paint does not alter this copy.
    QImage first = engine.frame();
    EXPECT_FALSE(engine.needsRepaint());
    EXPECT_TRUE(engine.paintFrame().isEmpty());
    q->setX(0); // same value: nothing changed
    q->setAlpha(1);
    EXPECT_FALSE(engine.needsRepaint());
    q->setX(50);
    EXPECT_TRUE(engine.needsRepaint());
    // The old place covers x 0..10 and the new one 50..60; the expected box reaches one pixel
    // further on the right and at the bottom.
    EXPECT_EQ(engine.damage().boundingRect(), QRect(0, 0, 61, 11)) << "the quad's old and new places";
    engine.paintFrame();
    QImage second = engine.frame();
    EXPECT_TRUE(near(first.pixel(5, 5), 0, 255, 0));
    EXPECT_TRUE(near(second.pixel(5, 5), 0, 0, 0));
    EXPECT_TRUE(near(second.pixel(55, 5), 0, 255, 0));

    // Frames ask for a paint only when the tree changed.
    int requests = 0;
    // The scheduler is a single shared instance, so it is reset to keep work left by other tests
    // out of the count.
    Scheduler::instance().reset();
    engine.setRepaintHandler([&] { ++requests; });
    engine.start();
    Scheduler::instance().advance(100);
    // Frames did pass, but the tree was unchanged since the last paint.
    EXPECT_EQ(requests, 0);
    q->setColor(0x0000FF);
    Scheduler::instance().advance(17);
    EXPECT_EQ(requests, 1);
    // The scheduler outlives this engine, and the handler refers to the local counter, so frames
    // have to end before both go away.
    engine.stop();
}

TEST(Painter, BlendingOffIgnoresAlphaAndHiddenObjectsAreSkipped)
{
    Engine engine(30, 10);
    auto root = std::make_shared<Sprite>();
    auto opaque = std::make_shared<Quad>(10, 10, 0xFF0000);
    // Alpha has no effect once blending is off, so this quad shows full red. The next one blends
    // with the black background: 255 * 0.5 is about 128.
    opaque->setAlpha(0.5);
    opaque->setBlendMode(BlendMode::NONE);
    auto faded = std::make_shared<Quad>(10, 10, 0xFF0000);
    faded->setX(10);
    faded->setAlpha(0.5);
    auto hidden = std::make_shared<Quad>(10, 10, 0xFF0000);
    hidden->setX(20);
    hidden->setVisible(false);
    root->addChild(opaque);
    root->addChild(faded);
    root->addChild(hidden);
    engine.setRoot(root);
    QImage img = engine.renderToImage();
    EXPECT_TRUE(near(img.pixel(5, 5), 255, 0, 0));
    EXPECT_TRUE(near(img.pixel(15, 5), 128, 0, 0));
    EXPECT_TRUE(near(img.pixel(25, 5), 0, 0, 0));
}

TEST(Painter, FlattenedSpriteDrawsFromItsCacheUntilUnflattened)
{
    Engine engine(20, 20);
    auto row = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(10, 10, 0xFF0000);
    row->addChild(q);
    engine.setRoot(row);
    row->flatten();
    EXPECT_TRUE(near(engine.renderToImage().pixel(5, 5), 255, 0, 0));
    // The new colour is stored on the quad but stays unseen while the cache is drawn; it appears
    // after `unflatten`.
    q->setColor(0x00FF00);
    EXPECT_TRUE(near(engine.renderToImage().pixel(5, 5), 255, 0, 0)); // still the cache
    // Position is applied when the cache is drawn and is not part of it, so the old red simply
    // shifts to x 10..20.
    row->setX(10); // the sprite itself may move
    QImage moved = engine.renderToImage();
    EXPECT_TRUE(near(moved.pixel(15, 5), 255, 0, 0));
    row->unflatten();
    EXPECT_TRUE(near(engine.renderToImage().pixel(15, 5), 0, 255, 0));
}

TEST(Painter, ClipRectCutsDrawingAndViewportScalesTheStage)
{
    Engine engine(100, 100);
    engine.setViewport(QRectF(0, 20, 50, 50)); // half size, 20 pixels down
    auto clip = std::make_shared<Sprite>();
    clip->addChild(std::make_shared<Quad>(100, 100, 0xFFFFFF));
    clip->setClipRect(QRectF(0, 0, 40, 40));
    engine.setRoot(clip);
    QImage img = engine.renderToImage();
    // The image reaches to the viewport's far corner: 0 + 50 wide and 20 + 50 high.
    EXPECT_EQ(img.size(), QSize(50, 70));
    EXPECT_TRUE(near(img.pixel(10, 10), 0, 0, 0));  // above the viewport
    // Image (10, 30) is stage (20, 20), since 20 is taken off y and both are doubled; that lies
    // inside the 40 x 40 clip.
    EXPECT_TRUE(near(img.pixel(10, 30), 255, 255, 255));
    EXPECT_TRUE(near(img.pixel(25, 30), 0, 0, 0));  // clipped away (stage x 50)
}

TEST(SlicedImages, ThreeSliceScalesCapsWithTheCrossDirection)
{
    QImage img(30, 10, QImage::Format_ARGB32);
    img.fill(QColor(0, 0, 255));
    QPainter p(&img);
    p.fillRect(0, 0, 5, 10, QColor(255, 0, 0));
    p.fillRect(25, 0, 5, 10, QColor(255, 0, 0));
    p.end();
    auto bar = std::make_shared<Scale3Image>(Texture::fromImage(img), 5, 20, Scale3Image::HORIZONTAL);
    bar->setWidth(100);
    // The height doubles from 10 to 20, so each 5-pixel cap becomes 10 wide and the middle fills
    // the remaining 80. Pixel 8 is red only because of that.
    bar->setHeight(20); // caps double to 10
    EXPECT_EQ(bar->width(), 100);
    // Setting the width lays the slices out again and leaves the object's scale alone.
    EXPECT_EQ(bar->scaleX(), 1);
    Engine engine(100, 20);
    engine.setRoot(bar);
    QImage out = engine.renderToImage();
    EXPECT_TRUE(near(out.pixel(8, 10), 255, 0, 0));
    EXPECT_TRUE(near(out.pixel(12, 10), 0, 0, 255));
    EXPECT_TRUE(near(out.pixel(92, 10), 255, 0, 0));
    EXPECT_THROW(Scale3Image(Texture::fromImage(img), 5, 20, "diagonal"), std::invalid_argument);

    // Narrower than both caps: the caps shrink together.
    SliceAxis a = SliceAxis::make(30, 5, 20, 2.0, 10);
    // At scale 2 the caps would need 10 + 10 = 20, but just 10 is available. Each gets 5, and the
    // middle shrinks to nothing, so its start and end coincide.
    EXPECT_DOUBLE_EQ(a.target[1], 5);
    EXPECT_DOUBLE_EQ(a.target[2], 5);
    EXPECT_DOUBLE_EQ(a.target[3], 10);
}

TEST(QuadBatches, DrawManyRectanglesAsOneObjectWithTheirOwnPlaces)
{
    auto batch = std::make_shared<QuadBatch>();
    Quad fill(100, 70, 0xEDEDED);
    // The batch takes the quad's size, colour and place at this moment, which is why plain local
    // quads will do.
    batch->addQuad(fill);
    Quad right(1, 70, 0xFF0000);
    right.setX(99);
    batch->addQuad(right);
    Quad bottom(100, 1, 0x0000FF);
    bottom.setY(69);
    batch->addQuad(bottom);
    right.setX(0); // later changes do not reach the batch
    EXPECT_EQ(batch->numQuads(), 3);
    // The two thin quads lie along the right and bottom edges inside the first, so the union is
    // still 100 x 70.
    EXPECT_EQ(batch->getBounds(batch.get()), QRectF(0, 0, 100, 70));
    Engine engine(100, 70);
    engine.setRoot(batch);
    QImage img = engine.renderToImage();
    EXPECT_TRUE(near(img.pixel(50, 30), 0xED, 0xED, 0xED));
    EXPECT_TRUE(near(img.pixel(99, 30), 255, 0, 0));
    EXPECT_TRUE(near(img.pixel(0, 30), 0xED, 0xED, 0xED));
    EXPECT_TRUE(near(img.pixel(50, 69), 0, 0, 255));
    // The quads are not children, so a hit on any of them reports the batch itself.
    EXPECT_EQ(batch->hitTest({99.5, 69.5}, true), batch.get());
    batch->reset();
    EXPECT_EQ(batch->numQuads(), 0);
}

TEST(Painter, HugeScaleDrawsTextDirectlyAndLeavesThePainterAsItWas)
{
    Engine engine(200, 100);
    auto root = std::make_shared<Sprite>();
    auto zoomed = std::make_shared<Sprite>();
    zoomed->setScale(500); // a raster of this text would be 25 megapixels
    zoomed->setX(-4990);   // only its last 10 pixels show, at the left
    zoomed->addChild(std::make_shared<TextField>(10, 10, "█", "", 8));
    // Drawn before the green quad, so a clip or scale left on the painter by the text would carry
    // over to it.
    root->addChild(zoomed);
    auto after = std::make_shared<Quad>(50, 50, 0x00FF00);
    after->setPosition(150, 50); // outside the text's clip: must still show
    root->addChild(after);
    engine.setRoot(root);
    QImage img = engine.renderToImage();
    // This is the middle of the green quad, far from the 10-pixel strip at the left where the text
    // shows.
    EXPECT_TRUE(near(img.pixel(175, 75), 0, 255, 0));
}
