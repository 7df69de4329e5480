/*
 * Draws a texture stretched to a stored size, which is taken from the texture at construction and
 * by readjustSize(), and marks the object changed when its look changes.
 */
#include "platform/display/Image.h"

#include "platform/display/Painter.h"

#include <QPainter>
#include <stdexcept>

namespace kp {

Image::Image(TexturePtr texture) : texture_(std::move(texture))
{
    if (!texture_)
        throw std::invalid_argument("Image: texture cannot be null");
    readjustSize();
}

void Image::setTexture(TexturePtr t)
{
    if (!t)
        throw std::invalid_argument("Image: texture cannot be null");
    // The size stays: a 200x50 texture set on an image sized 100x50 is squeezed into 100x50 until
    // readjustSize() is called.
    if (t != texture_) {
        texture_ = std::move(t);
        markChanged();
    }
}

void Image::readjustSize()
{
    w_ = texture_->width();
    h_ = texture_->height();
    markChanged();
}

void Image::setSmoothing(TextureSmoothing s)
{
    if (s != smoothing_) {
        smoothing_ = s;
        markChanged();
    }
}

void Image::render(Painter& painter, double alpha)
{
    QPainter& p = painter.qpainter();
    p.setOpacity(painter.opacityFor(alpha));
    p.setRenderHint(QPainter::SmoothPixmapTransform, smoothing_ != TextureSmoothing::NONE);
    texture_->draw(p, QRectF(0, 0, w_, h_));
    painter.countDraw();
}

} // namespace kp
