/*
 * Draws a texture as a grid of cells on a size of its own. The subclass's two axes give the cell
 * edges; render() pairs source and target edges and hands each cell to the texture. Setters that
 * change the picture go through invalidateSlices(), and so must a subclass that changes what its
 * axes depend on.
 */
#include "platform/display/SlicedImage.h"

#include "platform/display/Painter.h"

#include <QPainter>
#include <stdexcept>

namespace kp {

SlicedImage::SlicedImage(TexturePtr texture) : texture_(std::move(texture))
{
    if (!texture_)
        throw std::invalid_argument("sliced image: texture cannot be null");
    // The image starts at the texture's size; a later setTexture() leaves w_ and h_ alone.
    w_ = texture_->width();
    h_ = texture_->height();
}

void SlicedImage::invalidateSlices()
{
    cache_.invalidate();
    markChanged();
}

void SlicedImage::setTexture(TexturePtr t)
{
    if (!t)
        throw std::invalid_argument("sliced image: texture cannot be null");
    if (t != texture_) {
        texture_ = std::move(t);
        invalidateSlices();
    }
}

void SlicedImage::setSmoothing(TextureSmoothing s)
{
    if (s != smoothing_) {
        smoothing_ = s;
        invalidateSlices();
    }
}

void SlicedImage::setWidth(double w)
{
    if (w != w_) {
        w_ = std::max(0.0, w);
        invalidateSlices();
    }
}

void SlicedImage::setHeight(double h)
{
    if (h != h_) {
        h_ = std::max(0.0, h);
        invalidateSlices();
    }
}

void SlicedImage::render(Painter& painter, double alpha)
{
    cache_.paint(painter, alpha, localBounds(), [this](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, smoothing_ != TextureSmoothing::NONE);
        const SliceAxis hx = horizontalAxis(), vy = verticalAxis();
        // Three segments each way give nine cells; one segment on one axis gives three.
        for (int r = 0; r < vy.segments(); ++r) {
            for (int c = 0; c < hx.segments(); ++c) {
                QRectF src(QPointF(hx.source[c], vy.source[r]), QPointF(hx.source[c + 1], vy.source[r + 1]));
                QRectF dst(QPointF(hx.target[c], vy.target[r]), QPointF(hx.target[c + 1], vy.target[r + 1]));
                texture_->drawPart(p, src, dst);
            }
        }
    });
}

} // namespace kp
