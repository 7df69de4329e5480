#pragma once
// A plain rectangle in one colour (0xRRGGBB).
#include "platform/display/DisplayObject.h"

#include <cstdint>

namespace kp {

class Quad : public DisplayObject {
public:
    Quad(double width, double height, std::uint32_t color = 0xFFFFFF);

    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c);
    // The rectangle's own size, before scaling.
    double quadWidth() const { return w_; }
    double quadHeight() const { return h_; }

    QRectF localBounds() const override { return QRectF(0, 0, w_, h_); }
    void render(Painter& painter, double alpha) override;

private:
    double w_, h_;
    std::uint32_t color_;
};

using QuadPtr = std::shared_ptr<Quad>;

} // namespace kp
