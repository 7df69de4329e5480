/*
 * Collects rectangles as self-contained items and paints them in the order added. The add methods
 * copy matrix, colour or texture, and alpha out of their source, and add() grows the bounds to
 * match. render() places each item under the batch's own transform.
 */
#include "platform/display/QuadBatch.h"

#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"

#include <QPainter>

namespace kp {

void QuadBatch::add(Item item)
{
    // The bounds are in the batch's space, so the item's matrix is applied first: a 10x10
    // rectangle scaled by 2 adds a 20x20 area.
    const QRectF mapped = item.matrix.mapRect(item.rect);
    bounds_ = items_.empty() ? mapped : bounds_.united(mapped);
    items_.push_back(std::move(item));
    markChanged();
}

void QuadBatch::addQuad(const Quad& quad, double alpha)
{
    add(Item{quad.transformationMatrix(), quad.localBounds(), quad.color(), alpha * quad.alpha(), nullptr, false});
}

void QuadBatch::addImage(const Image& image, double alpha)
{
    add(Item{image.transformationMatrix(), image.localBounds(), 0xFFFFFF, alpha * image.alpha(), image.texture(),
             image.smoothing() != TextureSmoothing::NONE});
}

void QuadBatch::addRect(const QRectF& rect, std::uint32_t color, double alpha)
{
    add(Item{QTransform(), rect, color & 0xFFFFFF, alpha, nullptr, false});
}

void QuadBatch::reset()
{
    items_.clear();
    bounds_ = QRectF();
    markChanged();
}

void QuadBatch::render(Painter& painter, double alpha)
{
    QPainter& p = painter.qpainter();
    const QTransform wt = p.worldTransform();
    for (const Item& it : items_) {
        // Each item starts from the saved transform, so matrices do not accumulate. Alphas
        // multiply: 0.5 for the batch and 0.5 for the item paint at 0.25.
        p.setWorldTransform(it.matrix * wt);
        p.setOpacity(painter.opacityFor(alpha * it.alpha));
        if (it.texture) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, it.smooth);
            it.texture->draw(p, it.rect);
        } else {
            p.fillRect(it.rect, QColor::fromRgb(0xFF000000u | it.color));
        }
    }
    p.setWorldTransform(wt);
    painter.countDraw(numQuads());
}

} // namespace kp
