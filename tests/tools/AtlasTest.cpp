// Both atlases load through the display engine and hold every texture of the
// canonical list at its listed size in design units (drawn at twice as many
// pixels), packed without overlap into at most 2048 × 2048, with stretchable
// textures that stretch cleanly.
#include "atlas/TextureList.h"
#include "platform/display/AssetManager.h"
#include "platform/display/TextureAtlas.h"
#include "platform/runtime/Scheduler.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <map>

namespace {

struct Loaded {
    kp::TextureAtlasPtr atlas;
    QSize picture;
};

// Loads both atlases the way the app's start-up does: queued in the asset
// manager from the paths of the configuration, then looked up by name.
class Assets {
public:
    static kp::AssetManager& manager()
    {
        static kp::AssetManager* am = [] {
            auto* m = new kp::AssetManager;
            for (const char* f : {"asset/ui.xml", "asset/ui.png", "asset/animation.xml", "asset/animation.png"})
                m->enqueue(QString(KELTURA_APP_DIR "/") + f);
            bool done = false;
            m->loadQueue([&done](double ratio) { done = ratio == 1.0; });
            for (int i = 0; i < 100 && !done; ++i)
                kp::Scheduler::instance().advance(10);
            EXPECT_TRUE(done);
            EXPECT_TRUE(m->errors().empty());
            return m;
        }();
        return *am;
    }
};

Loaded load(const std::string& name)
{
    auto atlas = Assets::manager().getTextureAtlas(name);
    if (!atlas)
        return {};
    QFile xml(QString(KELTURA_APP_DIR "/asset/") + QString::fromStdString(name) + ".xml");
    xml.open(QIODevice::ReadOnly);
    EXPECT_EQ(kp::TextureAtlas::imagePathOf(xml.readAll().toStdString()), name + ".png");
    return {atlas, atlas->texture()->image().size()};
}

std::vector<TextureSpec> listed()
{
    std::string error;
    auto specs = TextureList::read(KELTURA_SOURCE_DIR "/tools/atlas/names.txt", &error);
    EXPECT_TRUE(error.empty()) << error;
    return specs;
}

TEST(Atlases, HoldEveryListedTextureAtItsSize)
{
    const auto specs = listed();
    ASSERT_GT(specs.size(), 200u);
    std::map<std::string, Loaded> atlases = {{"ui", load("ui")}, {"animation", load("animation")}};
    std::map<std::string, size_t> perAtlas;
    for (const auto& [name, loaded] : atlases) {
        ASSERT_TRUE(loaded.atlas) << name;
        EXPECT_LE(loaded.picture.width(), 2048);
        EXPECT_LE(loaded.picture.height(), 2048);
        EXPECT_EQ(loaded.atlas->texture()->scale(), 2) << name;
    }
    for (const auto& entry : specs) {
        ++perAtlas[entry.atlas];
        auto tex = atlases.at(entry.atlas).atlas->getTexture(entry.name);
        ASSERT_TRUE(tex) << entry.name << " is missing from " << entry.atlas;
        EXPECT_EQ(Assets::manager().getTexture(entry.name), tex) << entry.name;
        EXPECT_EQ(tex->width(), entry.width) << entry.name;
        EXPECT_EQ(tex->height(), entry.height) << entry.name;
        EXPECT_EQ(tex->region().size(), QSizeF(entry.width * 2, entry.height * 2)) << entry.name;
    }
    // Nothing but the listed textures, and the frame sequences in natural order.
    for (const auto& [name, loaded] : atlases)
        EXPECT_EQ(loaded.atlas->size(), perAtlas[name]) << name;
    const auto rings = atlases.at("animation").atlas->getNames("progress-circle");
    ASSERT_EQ(rings.size(), 100u);
    EXPECT_EQ(rings[10], "progress-circle10");
    EXPECT_EQ(Assets::manager().getTextures("waiting").size(), 24u);
    EXPECT_EQ(Assets::manager().getTextures("parsing").size(), 12u);
    EXPECT_EQ(Assets::manager().getTextures("progress-circle").size(), 100u);
}

TEST(Atlases, RegionsLieInsideTheirPictureAndApart)
{
    for (const char* name : {"ui", "animation"}) {
        const Loaded loaded = load(name);
        ASSERT_TRUE(loaded.atlas);
        std::vector<QRectF> regions;
        for (const auto& t : loaded.atlas->getTextures())
            regions.push_back(t->region());
        const QRectF picture(QPointF(0, 0), QSizeF(loaded.picture));
        for (size_t i = 0; i < regions.size(); ++i) {
            EXPECT_TRUE(picture.contains(regions[i].adjusted(-1, -1, 1, 1))) << name << " region " << i;
            for (size_t j = i + 1; j < regions.size(); ++j)
                EXPECT_FALSE(regions[i].adjusted(-1, -1, 1, 1).intersects(regions[j])) << name << " regions " << i << " and " << j;
        }
    }
}

// Along a stretched band every row (or column) must be one colour, or the
// stretched slice smears.
bool uniformColumns(const QImage& img, int from, int width)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = from + 1; x < from + width; ++x)
            if (img.pixel(x, y) != img.pixel(from, y))
                return false;
    return true;
}

bool uniformRows(const QImage& img, int from, int height)
{
    return uniformColumns(img.transformed(QTransform().rotate(90)), img.height() - from - height, height);
}

TEST(Atlases, StretchableTexturesStretchCleanly)
{
    const Loaded ui = load("ui");
    ASSERT_TRUE(ui.atlas);
    struct Band {
        std::string prefix;
        int x, w, y, h; // stretched columns [x, x + w) and rows [y, y + h) in design units; w or h 0 when not stretched that way
    };
    const std::vector<Band> bands = {
        {"rect-", 10, 30, 10, 30},         // popup, row and card backgrounds
        {"item-", 10, 30, 10, 30},         // list rows
        {"btn-bg-", 30, 260, 0, 0},        // popup buttons, 9-slice
        {"btn-bg-", 25, 270, 0, 0},        // wide buttons, 3-slice
        {"circle-blue", 25, 25, 0, 0},     // the sync button's pill
        {"scrollbar", 0, 0, 5, 50},        // scroll thumbs, vertical 3-slice
    };
    int checked = 0;
    for (const auto& name : ui.atlas->getNames()) {
        for (const auto& b : bands) {
            if (name.rfind(b.prefix, 0) != 0)
                continue;
            int x = b.x, w = b.w, y = b.y, h = b.h;
            if (name == "rect-green-dark-round-small")
                x = y = 5, w = h = 40;
            // The grids are in design units; the pixels are twice as many.
            x *= 2, w *= 2, y *= 2, h *= 2;
            const QImage img = ui.atlas->getTexture(name)->toImage().convertToFormat(QImage::Format_ARGB32);
            if (w) {
                EXPECT_TRUE(uniformColumns(img, x, w)) << name << " columns " << x << ".." << x + w;
            }
            if (h) {
                EXPECT_TRUE(uniformRows(img, y, h)) << name << " rows " << y << ".." << y + h;
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 30);
    // Rounded corners are not uniform: the check sees a smear where one would be.
    const QImage round = ui.atlas->getTexture("rect-white-round")->toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_FALSE(uniformColumns(round, 0, 20));
    EXPECT_FALSE(uniformRows(round, 80, 20));
}

} // namespace

namespace {

TEST(TextureListFile, ExpandsSequencesAndRejectsMalformedLines)
{
    QTemporaryDir dir;
    const auto parse = [&](const std::string& text, std::string* error) {
        QFile f(dir.filePath("names.txt"));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text.c_str());
        f.close();
        error->clear();
        return TextureList::read(dir.filePath("names.txt").toStdString(), error);
    };
    std::string error;
    const auto specs = parse("# c\n@ui\nbtn 320x68\n@animation\nring{0..2} 69x69\n", &error);
    ASSERT_EQ(specs.size(), 4u) << error;
    EXPECT_EQ(specs[0].atlas, "ui");
    EXPECT_EQ(specs[0].width, 320);
    EXPECT_EQ(specs[3].name, "ring2");
    EXPECT_EQ(specs[3].atlas, "animation");
    for (const char* bad : {"btn 320x68\n", "@ui\nbtn\n", "@ui\nbtn 320\n", "@ui\nbtn 32ax68\n", "@ui\nbtn 1x2 extra\n",
                            "@ui\nring{2..1} 1x1\n", "@ui\nring{0..} 1x1\n", "@ui\nb/n 1x1\n"}) {
        EXPECT_TRUE(parse(bad, &error).empty()) << bad;
        EXPECT_NE(error.find("names.txt:"), std::string::npos) << bad;
    }
}

} // namespace

namespace {

// White glyphs on the blue bars keep white edges: a dark fringe shows when
// premultiplied colour is stored as straight colour.
TEST(Atlases, WhiteGlyphsHaveNoDarkFringe)
{
    for (const char* name : {"icon-home", "icon-practice", "icon-setting", "sync-on", "back", "search-school", "icon-play"}) {
        auto tex = Assets::manager().getTexture(name);
        ASSERT_TRUE(tex) << name;
        const QImage img = tex->toImage().convertToFormat(QImage::Format_ARGB32);
        int edge = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                if (qAlpha(p) < 16)
                    continue;
                ++edge;
                ASSERT_GE(qMin(qRed(p), qMin(qGreen(p), qBlue(p))), 235) << name << " at " << x << "," << y << " alpha " << qAlpha(p);
            }
        EXPECT_GT(edge, 20) << name;
    }
}

} // namespace
