/*
 * Fills a rectangle with one opaque colour; transparency comes only from the painter's opacity.
 */
#include "platform/display/Quad.h"

#include "platform/display/Painter.h"

#include <QPainter>

namespace kp {

Quad::Quad(double width, double height, std::uint32_t color) : w_(width), h_(height), color_(color & 0xFFFFFF) {}

void Quad::setColor(std::uint32_t c)
{
    // Masked before comparing, so 0x80FF0000 on a quad of colour 0xFF0000 changes nothing and
    // causes no redraw.
    c &= 0xFFFFFF;
    if (c != color_) {
        color_ = c;
        markChanged();
    }
}

void Quad::render(Painter& painter, double alpha)
{
    QPainter& p = painter.qpainter();
    p.setOpacity(painter.opacityFor(alpha));
    p.fillRect(QRectF(0, 0, w_, h_), QColor::fromRgb(0xFF000000u | color_));
    painter.countDraw();
}

} // namespace kp
