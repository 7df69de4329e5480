/*
 * Checks how textures are cut from a picture, named by an atlas description and loaded from disk
 * by a queue. The atlas and queue tests share one 64 x 32 picture and one XML text; the queue
 * tests first write both to a temporary directory. Loading advances with the manual clock of the
 * Scheduler, so a test queues paths, calls loadQueue and then advances the clock before it looks
 * at textures, atlases or errors. The calls between these steps pin down what may not be visible
 * yet.
 */
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/runtime/Scheduler.h"
#include "platform/display/Image.h"
#include "platform/display/TextureAtlas.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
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
    // Detaches the painter before the image is handed on, so the texture is made from a finished
    // picture.
    p.end();
    return Texture::fromImage(img);
}

// The ring entries stand in the order 10, 2, 0, so a lookup that kept the order of the text would
// fail. The trimmed entry puts 32 x 32 pixels into a 40 x 36 frame, which leaves 4 empty columns
// on the right and 2 empty rows at the bottom.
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
    // An unknown name gives null, not an exception.
    EXPECT_EQ(atlas.getTexture("blue"), nullptr);

    // The trimmed region lies at (4, 2) inside its frame.
    QImage g = green->toImage();
    ASSERT_EQ(g.size(), QSize(40, 36));
    // Left of and above the region, so still transparent.
    EXPECT_EQ(qAlpha(g.pixel(2, 1)), 0);
    EXPECT_EQ(g.pixel(5, 3), qRgb(0, 255, 0));
    // The region covers x 4 to 35 and y 2 to 33, so (38, 35) lies past both ends.
    EXPECT_EQ(qAlpha(g.pixel(38, 35)), 0);

    // The same frame must hold when drawn: the image takes the frame's size, and (10, 10) falls
    // inside the region.
    Engine engine(40, 36);
    auto image = std::make_shared<Image>(green);
    engine.setRoot(image);
    EXPECT_EQ(image->width(), 40);
    EXPECT_EQ(engine.renderToImage().pixel(10, 10), qRgb(0, 255, 0));
}

TEST(Atlas, PrefixLookupIsInNaturalNumericOrder)
{
    TextureAtlas atlas(halves(), kAtlas);
    // Digit runs compare as numbers, so 2 comes before 10; plain text order would put ring10
    // before ring2. ringlet shares the prefix and follows, as a letter sorts after the digits.
    EXPECT_EQ(atlas.getNames("ring"), (std::vector<std::string>{"ring0", "ring2", "ring10", "ringlet"}));
    EXPECT_EQ(atlas.getTextures("ring").size(), 4u);
    TextureAtlas ring(halves());
    // The computed entry is 42. These eight names are added again by the loop below, so the count
    // of 100 also shows that a repeated name makes no second entry.
    for (int i : {57, 3, 99, 10, 0, 1, 100 - 1 - 57, 21}) // added out of order
        ring.addRegion("progress-circle" + std::to_string(i), QRectF(0, 0, 1, 1));
    for (int i = 0; i < 100; ++i)
        ring.addRegion("progress-circle" + std::to_string(i), QRectF(0, 0, 1, 1));
    // Shares only part of the prefix asked for, so it must stay out of the result.
    ring.addRegion("progress-bar", QRectF(0, 0, 1, 1));
    const auto names = ring.getNames("progress-circle");
    ASSERT_EQ(names.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(names[i], "progress-circle" + std::to_string(i));
    EXPECT_TRUE(naturalLess("progress-circle9", "progress-circle10"));
    EXPECT_FALSE(naturalLess("progress-circle10", "progress-circle9"));
    EXPECT_TRUE(naturalLess("a", "ab"));
    // Equal names must not count as less, or the order could not be used for sorting.
    EXPECT_FALSE(naturalLess("a1", "a1"));
}

TEST(Atlas, RejectsTextThatIsNotAnAtlas)
{
    // Broken XML and well-formed XML with another root element both throw, while imagePathOf
    // answers the latter with an empty string.
    EXPECT_THROW(TextureAtlas(halves(), "<nope"), std::runtime_error);
    EXPECT_THROW(TextureAtlas(halves(), "<data/>"), std::runtime_error);
    EXPECT_EQ(TextureAtlas::imagePathOf("<data/>"), "");
}

TEST(Textures, SubTextureRegionsAndBadInput)
{
    auto root = halves();
    auto right = Texture::fromTexture(root, QRectF(32, 0, 32, 32));
    auto inner = Texture::fromTexture(right, QRectF(8, 8, 8, 8)); // relative to its parent's region
    // Regions are kept in the root picture's pixels: 32 + 8 = 40 across and 0 + 8 = 8 down.
    EXPECT_EQ(inner->region(), QRectF(40, 8, 8, 8));
    EXPECT_EQ(inner->toImage().pixel(4, 4), qRgb(0, 255, 0));
    // The Texture factories report bad input with null; the Image constructor throws on a null
    // texture.
    EXPECT_EQ(Texture::fromFile("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(Texture::fromImage(QImage()), nullptr);
    EXPECT_THROW(Image(nullptr), std::invalid_argument);
}

namespace {
// Gives each test its own directory holding an atlas with its picture, a plain picture and a plain
// XML file. missing.png is never written, so queueing it exercises the failure path.
class Assets : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scheduler is shared between tests, so it is cleared before and after each one;
        // otherwise a pending callback could run in the next test.
        Scheduler::instance().reset();
        ASSERT_TRUE(dir.isValid());
        halves()->toImage().save(path("ui.png"));
        QFile xml(path("ui.xml"));
        ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
        xml.write(kAtlas);
        // Closing flushes the buffered text, so the file is complete before a test reads it.
        xml.close();
        Texture::fromColor(8, 8, qRgb(0, 0, 255))->toImage().save(path("icon.png"));
        QFile cfg(path("config.xml"));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
        cfg.write("<data><baseWidth>640</baseWidth></data>");
    }
    void TearDown() override { Scheduler::instance().reset(); }
    QString path(const char* name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};
} // namespace

TEST_F(Assets, QueueLoadsOverTicksWithProgressUpToOne)
{
    AssetManager am;
    am.enqueue(path("ui.xml")); // the description before its picture, as the app queues them
    am.enqueue(path("ui.png"));
    am.enqueue(path("icon.png"));
    am.enqueue(path("config.xml"));
    am.enqueue(path("missing.png"));
    // A path that does not exist is queued like the others; its failure shows only after loading.
    EXPECT_EQ(am.numQueuedAssets(), 5);
    std::vector<double> progress;
    am.loadQueue([&](double r) { progress.push_back(r); });
    EXPECT_TRUE(am.isLoading());
    EXPECT_TRUE(progress.empty()); // nothing before the first tick
    Scheduler::instance().advance(100);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    // 1.0 marks the end, so it must come exactly once; a caller that starts its next step on it
    // would otherwise start twice.
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FALSE(am.isLoading());

    EXPECT_TRUE(am.getTexture("red"));
    EXPECT_TRUE(am.getTexture("icon"));
    EXPECT_EQ(am.getTexture("ui"), nullptr); // the atlas picture is reached through the atlas
    EXPECT_TRUE(am.getTextureAtlas("ui"));
    EXPECT_EQ(am.getTextureNames("ring"), (std::vector<std::string>{"ring0", "ring2", "ring10", "ringlet"}));
    // Both lookups return the same texture object, not equal copies.
    EXPECT_EQ(am.getTextures("ring").front(), am.getTexture("ring0"));
    ASSERT_TRUE(am.getXml("config"));
    EXPECT_NE(am.getXml("config")->find("640"), std::string::npos);
    // One failed file neither stops the queue nor keeps progress from reaching 1.0.
    ASSERT_EQ(am.errors().size(), 1u);
    EXPECT_NE(am.errors()[0].find("missing.png"), std::string::npos);
}

TEST_F(Assets, AtlasWithoutItsPictureIsReportedAndManagerMayDieWhileLoading)
{
    {
        AssetManager am;
        am.enqueue(path("ui.xml"));
        bool done = false;
        // Each report overwrites the flag, so it ends true only if the last ratio was 1.0.
        am.loadQueue([&](double r) { done = r == 1.0; });
        Scheduler::instance().advance(10);
        EXPECT_TRUE(done);
        EXPECT_EQ(am.getTextureAtlas("ui"), nullptr);
        // The error names the atlas, not a path, since its XML was found and only the picture is
        // absent.
        EXPECT_EQ(am.errors(), (std::vector<std::string>{"ui"}));
    }
    auto am = std::make_unique<AssetManager>();
    am->enqueue(path("icon.png"));
    am->loadQueue([](double) {});
    am.reset();
    Scheduler::instance().advance(10); // no tick reaches the destroyed manager
}

TEST_F(Assets, PreparedPicturesWaitForTheQueueAndArriveIntact)
{
    Texture::fromColor(4, 4, 0x80FF0000)->toImage().save(path("glass.png")); // half transparent red
    AssetManager am;
    am.enqueue(path("ui.xml"));
    am.enqueue(path("ui.png"));
    am.enqueue(path("glass.png"));
    am.enqueueWithName(path("glass.png"), "glass-again"); // one path queued twice
    am.enqueue(path("missing.png"));
    am.prepare();
    Scheduler::instance().advance(100);
    // Nothing is added or reported before the queue loads.
    EXPECT_EQ(am.numQueuedAssets(), 5);
    EXPECT_EQ(am.getTexture("glass"), nullptr);
    EXPECT_EQ(am.getTextureAtlas("ui"), nullptr);
    EXPECT_TRUE(am.errors().empty());

    std::vector<double> progress;
    am.loadQueue([&](double r) { progress.push_back(r); });
    Scheduler::instance().advance(100);
    // Five queued assets give six steps, so the ratios run in sixths, and the missing file does
    // not keep the last from being 1.0.
    EXPECT_EQ(progress, (std::vector<double>{1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1.0}));
    ASSERT_TRUE(am.getTexture("red"));
    EXPECT_EQ(am.getTexture("red")->toImage().pixel(4, 4), qRgb(255, 0, 0));
    for (const char* name : {"glass", "glass-again"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(am.getTexture(name));
        const QImage img = am.getTexture(name)->toImage();
        EXPECT_EQ(img.format(), QImage::Format_ARGB32_Premultiplied);
        // At alpha 128 a red of 255 is stored as 128 and comes back as 255. Multiplied twice it
        // would be stored as about 64 and come back near 128, far outside the tolerance of 1 left
        // for rounding.
        const QRgb p = qUnpremultiply(img.pixel(1, 1)); // the same colour again: premultiplied once only
        EXPECT_EQ(qAlpha(p), 0x80);
        EXPECT_NEAR(qRed(p), 255, 1);
        EXPECT_EQ(qGreen(p), 0);
    }
    ASSERT_EQ(am.errors().size(), 1u);
    EXPECT_NE(am.errors()[0].find("missing.png"), std::string::npos);
}

TEST_F(Assets, CancelForgetsPreparedPictures)
{
    AssetManager am;
    am.enqueue(path("icon.png"));
    am.prepare();
    am.cancel();
    EXPECT_EQ(am.numQueuedAssets(), 0);
    bool done = false;
    // Loading an empty queue still reports 1.0, so a caller waiting for the end is not left
    // hanging.
    am.loadQueue([&](double r) { done = r == 1.0; });
    Scheduler::instance().advance(10);
    EXPECT_TRUE(done);
    EXPECT_EQ(am.getTexture("icon"), nullptr);

    auto dying = std::make_unique<AssetManager>();
    dying->enqueue(path("ui.png"));
    dying->prepare();
    dying.reset(); // waits for its worker rather than leaving it running
}
