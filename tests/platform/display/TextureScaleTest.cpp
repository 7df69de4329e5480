// Textures with more pixels than points: sizes in points, drawing from every pixel.
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextureAtlas.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kp;

namespace {

// size × size pixels: a red frame `border` pixels wide around a blue middle.
QImage framed(int size, int border)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    p.fillRect(border, border, size - 2 * border, size - 2 * border, QColor(0, 0, 255));
    return img;
}

// Draws obj under a root scaled by `deviceScale` into a w × h picture.
QImage render(const DisplayObjectPtr& obj, double deviceScale, int w, int h)
{
    Engine engine(w, h);
    auto root = std::make_shared<Sprite>();
    root->setScale(deviceScale);
    root->addChild(obj);
    engine.setRoot(root);
    const QImage out = engine.renderToImage().convertToFormat(QImage::Format_RGB32);
    obj->removeFromParent(); // free to be drawn again
    return out;
}

std::string atlasXml(const std::string& scale)
{
    return "<TextureAtlas imagePath=\"p.png\"" + (scale.empty() ? "" : " scale=\"" + scale + "\"") +
           "><SubTexture name=\"a\" x=\"0\" y=\"0\" width=\"40\" height=\"20\"/>"
           "<SubTexture name=\"trim\" x=\"4\" y=\"4\" width=\"20\" height=\"20\" frameX=\"-4\" frameY=\"-2\" "
           "frameWidth=\"30\" frameHeight=\"26\"/></TextureAtlas>";
}

} // namespace

TEST(TextureScale, AtlasScaleMakesEveryTextureMeasurePoints)
{
    const TexturePtr picture = Texture::fromImage(framed(64, 8));
    TextureAtlas atlas(picture, atlasXml("2"));
    EXPECT_EQ(atlas.texture()->scale(), 2);
    EXPECT_EQ(picture->scale(), 1); // the loaded picture itself is left as it was
    auto a = atlas.getTexture("a");
    EXPECT_EQ(a->scale(), 2);
    EXPECT_EQ(a->width(), 20);
    EXPECT_EQ(a->height(), 10);
    EXPECT_EQ(a->region(), QRectF(0, 0, 40, 20)); // where it lies stays in pixels
    auto trim = atlas.getTexture("trim");
    EXPECT_EQ(trim->width(), 15); // the frame's size
    EXPECT_EQ(trim->height(), 13);
    // The copy holds every pixel, the trimmed region at (4, 2) inside the frame.
    const QImage pixels = trim->toImage();
    ASSERT_EQ(pixels.size(), QSize(30, 26));
    EXPECT_EQ(qAlpha(pixels.pixel(3, 1)), 0);
    EXPECT_EQ(pixels.pixel(4, 2), qRgb(255, 0, 0));
    EXPECT_EQ(pixels.pixel(4 + 4, 2 + 4), qRgb(0, 0, 255));
    // A sub-texture of a sub-texture keeps the scale.
    EXPECT_EQ(Texture::fromTexture(a, QRectF(0, 0, 10, 10))->width(), 5);

    // Without the attribute the picture keeps its own scale.
    EXPECT_EQ(TextureAtlas(picture, atlasXml("")).getTexture("a")->width(), 40);
    EXPECT_EQ(TextureAtlas(Texture::fromImage(framed(64, 8), 4), atlasXml("")).getTexture("a")->width(), 10);
    EXPECT_EQ(TextureAtlas(picture, atlasXml("1.25")).getTexture("a")->width(), 32);

    for (const char* bad : {"0", "-2", "two", " 2", "2x", "inf", "nan", "1,5"})
        EXPECT_THROW(TextureAtlas(picture, atlasXml(bad)), std::runtime_error) << bad;
    EXPECT_THROW(TextureAtlas(picture, "<TextureAtlas imagePath=\"p.png\" scale=\"\"/>"), std::runtime_error);
    EXPECT_EQ(Texture::fromImage(framed(8, 2), 0), nullptr);
    EXPECT_EQ(Texture::withScale(picture, -1), nullptr);
}

TEST(TextureScale, ImageDrawsAtPointSizeFromEveryPixel)
{
    // 4 × 4 pixels of one-pixel checks at scale 2: a 2 × 2 point image. Drawn on
    // a screen of two pixels a point, each pixel lands on one screen pixel.
    QImage checks(4, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            checks.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    auto image = std::make_shared<Image>(Texture::fromImage(checks, 2));
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 2);
    const QImage out = render(image, 2, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.pixel(x, y), checks.pixel(x, y)) << x << "," << y;

    // A clip's frames measure points too.
    TextureAtlas atlas(Texture::fromImage(framed(64, 8)), atlasXml("2"));
    MovieClip clip({atlas.getTexture("a"), atlas.getTexture("a")});
    EXPECT_EQ(clip.width(), 20);
    EXPECT_EQ(clip.height(), 10);
}

TEST(TextureScale, SliceGridsAreInPoints)
{
    // 100 × 100 pixels at scale 2: 50 × 50 points with a 10-point red frame.
    const TexturePtr texture = Texture::fromImage(framed(100, 20), 2);
    auto panel = std::make_shared<Scale9Image>(texture, QRectF(10, 10, 30, 30));
    EXPECT_EQ(panel->width(), 50);
    panel->setWidth(200);
    panel->setHeight(100);
    const auto red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    const QImage one = render(panel, 1, 200, 100);
    EXPECT_EQ(one.pixel(100, 8), red);   // top edge, 10 points thick
    EXPECT_EQ(one.pixel(100, 12), blue);
    EXPECT_EQ(one.pixel(191, 50), red);  // the right edge keeps its 10 points
    EXPECT_EQ(one.pixel(187, 50), blue);
    // Two pixels a point: the frame is 20 pixels with a hard edge, drawn from the texture's own pixels.
    const QImage two = render(panel, 2, 400, 200);
    EXPECT_EQ(two.pixel(200, 19), red);
    EXPECT_EQ(two.pixel(200, 20), blue);
    EXPECT_EQ(two.pixel(380, 100), red);
    EXPECT_EQ(two.pixel(379, 100), blue);

    // 3-slice: caps given in points keep their width.
    auto bar = std::make_shared<Scale3Image>(texture, 10, 30, Scale3Image::HORIZONTAL);
    bar->setWidth(200);
    const QImage three = render(bar, 1, 200, 50);
    EXPECT_EQ(three.pixel(8, 25), red);
    EXPECT_EQ(three.pixel(12, 25), blue);
    EXPECT_EQ(three.pixel(191, 25), red);
    EXPECT_EQ(three.pixel(187, 25), blue);
}
