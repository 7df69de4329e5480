// On a 720-wide phone the design space is drawn 1.125 times larger. Textures
// drawn at twice their design size keep hard edges there; the same texture
// drawn at its design size, as the atlases once held it, blurs when stretched
// up. Both are drawn here by the generator's own painter and shown through the
// engine at the phone's scale.
#include "atlas/Palette.h"
#include "atlas/TexturePainter.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Scheduler.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <array>
#include <cstdlib>

namespace {

constexpr double kPhone = 720.0 / 640.0;

kp::TexturePtr shipped(const std::string& name)
{
    kp::AssetManager am;
    am.enqueue(KELTURA_APP_DIR "/asset/ui.xml");
    am.enqueue(KELTURA_APP_DIR "/asset/ui.png");
    bool done = false;
    am.loadQueue([&done](double ratio) { done = ratio == 1.0; });
    for (int i = 0; i < 100 && !done; ++i)
        kp::Scheduler::instance().advance(10);
    return am.getTexture(name);
}

// The texture as the generator draws it at one pixel a design unit.
kp::TexturePtr atDesignSize(const std::string& name, const kp::TexturePtr& like)
{
    static const bool fontLoaded = [] {
        QString error;
        const bool ok = TexturePainter::init(ICON_FONT, &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }();
    if (!fontLoaded)
        return nullptr;
    QImage img(qRound(like->width()), qRound(like->height()), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    EXPECT_TRUE(TexturePainter::paint(name, p, QSizeF(img.size())));
    p.end();
    return kp::Texture::fromImage(img);
}

struct Shot {
    QImage image;
    QRect drawn; // pixels that differ from the background
};

// Draws obj at the phone's scale on the app's background colour.
Shot onPhone(const kp::DisplayObjectPtr& obj, double w, double h, unsigned background)
{
    const int pw = int(std::ceil(w * kPhone)) + 8, ph = int(std::ceil(h * kPhone)) + 8;
    kp::Engine engine(pw, ph);
    auto root = std::make_shared<kp::Sprite>();
    root->setScale(kPhone);
    root->addChild(std::make_shared<kp::Quad>(pw, ph, background));
    obj->setPosition(2, 2);
    root->addChild(obj);
    engine.setRoot(root);
    Shot shot{engine.renderToImage().convertToFormat(QImage::Format_RGB32), {}};
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x)
            if (shot.image.pixel(x, y) != Palette::rgb(background).rgb())
                shot.drawn |= QRect(x, y, 1, 1);
    obj->removeFromParent();
    return shot;
}

// Pixels that are none of the given flat colours: the blur across edges.
int blended(const QImage& img, std::initializer_list<unsigned> flat)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            bool isFlat = false;
            for (unsigned c : flat) {
                const QColor q = Palette::rgb(c);
                isFlat = isFlat || (std::abs(qRed(p) - q.red()) + std::abs(qGreen(p) - q.green()) + std::abs(qBlue(p) - q.blue()) <= 24);
            }
            n += isFlat ? 0 : 1;
        }
    return n;
}

struct Case {
    const char* name;
    bool nineSlice;
    double width, height;         // in design units
    std::array<unsigned, 3> flat; // background and the texture's own colours
};

kp::DisplayObjectPtr show(const Case& c, const kp::TexturePtr& t)
{
    if (!c.nineSlice)
        return std::make_shared<kp::Image>(t);
    // The popups' buttons: the 9-slice grid of the button skins, 230 × 68.
    auto button = std::make_shared<kp::Scale9Image>(t, QRectF(30, 0, 260, 68));
    button->setWidth(c.width);
    button->setHeight(c.height);
    return button;
}

} // namespace

TEST(Sharpness, TexturesKeepDesignSizeAndHardEdgesAtThePhonesScale)
{
    using namespace Palette;
    const Case cases[] = {
        {"btn-bg-border-light", true, 230, 68, {BACKGROUND, WHITE, MAIN}},
        {"icon-home", false, 44, 44, {MAIN, WHITE, WHITE}},
    };
    for (const Case& c : cases) {
        const kp::TexturePtr sharp = shipped(c.name);
        ASSERT_TRUE(sharp) << c.name;
        ASSERT_EQ(sharp->scale(), 2) << c.name;
        const kp::TexturePtr soft = atDesignSize(c.name, sharp);
        ASSERT_TRUE(soft) << c.name;
        ASSERT_EQ(soft->width(), sharp->width());

        const Shot now = onPhone(show(c, sharp), c.width, c.height, c.flat[0]);
        const Shot before = onPhone(show(c, soft), c.width, c.height, c.flat[0]);
        // The same place and size on screen: design units times the phone's scale.
        const QRect expected(int(2 * kPhone), int(2 * kPhone), int(std::ceil(c.width * kPhone)), int(std::ceil(c.height * kPhone)));
        EXPECT_TRUE(expected.adjusted(-1, -1, 1, 1).contains(now.drawn)) << c.name;
        if (c.nineSlice) { // the button fills its box; a glyph lies inside it
            EXPECT_LE(std::abs(now.drawn.width() - expected.width()), 1) << c.name;
            EXPECT_LE(std::abs(now.drawn.height() - expected.height()), 1) << c.name;
            EXPECT_LE(std::abs(now.drawn.width() - before.drawn.width()), 1) << c.name;
        }

        // Fewer blended pixels: the edges stay a pixel wide instead of smearing over two.
        const int sharpEdge = blended(now.image, {c.flat[0], c.flat[1], c.flat[2]});
        const int softEdge = blended(before.image, {c.flat[0], c.flat[1], c.flat[2]});
        EXPECT_GT(sharpEdge, 0) << c.name;
        EXPECT_LT(sharpEdge * 10, softEdge * 7) << c.name << ": " << sharpEdge << " blended pixels, " << softEdge << " at design size";
    }
}
