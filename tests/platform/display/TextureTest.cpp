#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"

#include <QPainter>
#include <gtest/gtest.h>

using namespace kp;

namespace {
// 64 x 32: left half red, right half green.
TexturePtr halves()
{
    QImage img(64, 32, QImage::Format_ARGB32);
    img.fill(QColor(255, 0, 0));
    QPainter p(&img);
    p.fillRect(32, 0, 32, 32, QColor(0, 255, 0));
    p.end();
    return Texture::fromImage(img);
}

const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="ui.png">
  <SubTexture name="red" x="0" y="0" width="32" height="32"/>
  <SubTexture name="green-trimmed" x="32" y="0" width="32" height="32" frameX="-4" frameY="-2" frameWidth="40" frameHeight="36"/>
  <SubTexture name="ring10" x="0" y="0" width="1" height="1"/>
  <SubTexture name="ring2" x="0" y="0" width="1" height="1"/>
  <SubTexture name="ring0" x="0" y="0" width="1" height="1"/>
  <SubTexture name="ringlet" x="0" y="0" width="1" height="1"/>
</TextureAtlas>)";
} // namespace

TEST(Atlas, ReadsRegionsAndFramesOfTheXmlFormat)
{
    TextureAtlas atlas(halves(), kAtlas);
    EXPECT_EQ(TextureAtlas::imagePathOf(kAtlas), "ui.png");
    EXPECT_EQ(atlas.size(), 6u);
    auto red = atlas.getTexture("red");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width(), 32);
    auto green = atlas.getTexture("green-trimmed");
    ASSERT_TRUE(green);
    EXPECT_EQ(green->width(), 40); // the frame's size
    EXPECT_EQ(green->height(), 36);
    EXPECT_EQ(atlas.getTexture("blue"), nullptr);

    // The trimmed region lies at (4, 2) inside its frame.
    QImage g = green->toImage();
    ASSERT_EQ(g.size(), QSize(40, 36));
    EXPECT_EQ(qAlpha(g.pixel(2, 1)), 0);
    EXPECT_EQ(g.pixel(5, 3), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(g.pixel(38, 35)), 0);

    Engine engine(40, 36);
    auto image = std::make_shared<Image>(green);
    engine.setRoot(image);
    EXPECT_EQ(image->width(), 40);
    EXPECT_EQ(engine.renderToImage().pixel(10, 10), qRgb(0, 255, 0));
}

TEST(Atlas, PrefixLookupIsInNaturalNumericOrder)
{
    TextureAtlas atlas(halves(), kAtlas);
    EXPECT_EQ(atlas.getNames("ring"), (std::vector<std::string>{"ring0", "ring2", "ring10", "ringlet"}));
    EXPECT_EQ(atlas.getTextures("ring").size(), 4u);
    EXPECT_TRUE(naturalLess("progress-circle9", "progress-circle10"));
    EXPECT_FALSE(naturalLess("progress-circle10", "progress-circle9"));
    EXPECT_TRUE(naturalLess("a", "ab"));
    EXPECT_FALSE(naturalLess("a1", "a1"));
}

TEST(Atlas, RejectsTextThatIsNotAnAtlas)
{
    EXPECT_THROW(TextureAtlas(halves(), "<nope"), std::runtime_error);
    EXPECT_THROW(TextureAtlas(halves(), "<data/>"), std::runtime_error);
    EXPECT_EQ(TextureAtlas::imagePathOf("<data/>"), "");
}

TEST(Textures, SubTextureRegionsAndBadInput)
{
    auto root = halves();
    auto right = Texture::fromTexture(root, QRectF(32, 0, 32, 32));
    auto inner = Texture::fromTexture(right, QRectF(8, 8, 8, 8)); // relative to its parent's region
    EXPECT_EQ(inner->region(), QRectF(40, 8, 8, 8));
    EXPECT_EQ(inner->toImage().pixel(4, 4), qRgb(0, 255, 0));
    EXPECT_EQ(Texture::fromFile("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(Texture::fromImage(QImage()), nullptr);
    EXPECT_THROW(Image(nullptr), std::invalid_argument);
}
