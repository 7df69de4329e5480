#pragma once
// Display objects from the atlases loaded at start-up and plain rectangles. Every
// object returned is new and the caller's; the textures stay the asset manager's.
#include "platform/display/Texture.h"

#include <QRectF>

#include <cstdint>
#include <memory>
#include <string>

namespace kp {
class Image;
class Quad;
class QuadBatch;
class Scale3Image;
class Scale9Image;
}

class TextureUtil {
public:
    static std::shared_ptr<kp::Quad> getQuad(double width, double height, std::uint32_t color);
    static kp::TexturePtr getTexture(const std::string& name); // nullptr when no atlas holds it
    // The image factories throw std::invalid_argument for an unknown name.
    static std::shared_ptr<kp::Image> getImage(const std::string& name);
    static std::shared_ptr<kp::Scale3Image> getScale3Image(const std::string& name, double region1, double region2,
                                                           const std::string& direction = "horizontal");
    static std::shared_ptr<kp::Scale9Image> getScale9Image(const std::string& name, const QRectF& grid);
    // Five rectangles as one object: the fill, then the left, top, right and bottom
    // lines, all inside width x height.
    static std::shared_ptr<kp::QuadBatch> getRectangleWithBorder(int width, int height, std::uint32_t color = 0xFFFFFF,
                                                                 std::uint32_t borderColor = 0x000000, int thickness = 1);
    // The same with only the bottom line in the border colour (the others white).
    static std::shared_ptr<kp::QuadBatch> getDownRectangleWithBorder(int width, int height,
                                                                     std::uint32_t color = 0xFFFFFF,
                                                                     std::uint32_t borderColor = 0x000000,
                                                                     int thickness = 1);
};
