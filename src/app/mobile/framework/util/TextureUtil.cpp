/*
 * Builds quads, images and bordered rectangles for display. Textures are looked up by name in the
 * asset manager held by Framework, so the textured objects can be made only once that manager is
 * set and holds the name. The lookup itself answers a miss with null, and the image factories turn
 * that into an exception before constructing anything. Plain and bordered rectangles need no
 * texture and do not depend on the manager.
 */
#include "app/mobile/framework/util/TextureUtil.h"

#include "app/mobile/framework/Framework.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"

#include <stdexcept>

namespace {

kp::TexturePtr requireTexture(const std::string& name)
{
    // Goes through the public lookup, so a missing asset manager and an unknown name end in the
    // same exception.
    kp::TexturePtr t = TextureUtil::getTexture(name);
    if (!t)
        throw std::invalid_argument("no texture named \"" + name + "\" in the loaded atlases");
    return t;
}

std::shared_ptr<kp::QuadBatch> borderedRectangle(int w, int h, std::uint32_t fill, std::uint32_t left,
                                                 std::uint32_t top, std::uint32_t right, std::uint32_t bottom,
                                                 int t)
{
    auto batch = std::make_shared<kp::QuadBatch>();
    batch->addRect(QRectF(0, 0, w, h), fill);
    // The lines run the full length of their sides and lie inside the fill, so they overlap at the
    // corners. With w 100, h 40 and t 2, the right line starts at x 98 and the bottom line at y
    // 38.
    batch->addRect(QRectF(0, 0, t, h), left);
    batch->addRect(QRectF(0, 0, w, t), top);
    batch->addRect(QRectF(w - t, 0, t, h), right);
    batch->addRect(QRectF(0, h - t, w, t), bottom);
    return batch;
}

} // namespace

std::shared_ptr<kp::Quad> TextureUtil::getQuad(double width, double height, std::uint32_t color)
{
    return std::make_shared<kp::Quad>(width, height, color);
}

kp::TexturePtr TextureUtil::getTexture(const std::string& name)
{
    // Asking before the asset manager exists gives null instead of dereferencing it.
    return Framework::assetManager ? Framework::assetManager->getTexture(name) : nullptr;
}

std::shared_ptr<kp::Image> TextureUtil::getImage(const std::string& name)
{
    return std::make_shared<kp::Image>(requireTexture(name));
}

std::shared_ptr<kp::Scale3Image> TextureUtil::getScale3Image(const std::string& name, double region1, double region2,
                                                             const std::string& direction)
{
    return std::make_shared<kp::Scale3Image>(requireTexture(name), region1, region2, direction);
}

std::shared_ptr<kp::Scale9Image> TextureUtil::getScale9Image(const std::string& name, const QRectF& grid)
{
    return std::make_shared<kp::Scale9Image>(requireTexture(name), grid);
}

std::shared_ptr<kp::QuadBatch> TextureUtil::getRectangleWithBorder(int width, int height, std::uint32_t color,
                                                                   std::uint32_t borderColor, int thickness)
{
    return borderedRectangle(width, height, color, borderColor, borderColor, borderColor, borderColor, thickness);
}

std::shared_ptr<kp::QuadBatch> TextureUtil::getDownRectangleWithBorder(int width, int height, std::uint32_t color,
                                                                       std::uint32_t borderColor, int thickness)
{
    // The other three lines are still added, in white, so they blend in only with a white fill;
    // any other fill gets white edges.
    return borderedRectangle(width, height, color, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, borderColor, thickness);
}
