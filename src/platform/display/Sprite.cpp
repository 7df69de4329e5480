#include "platform/display/Sprite.h"

#include "platform/display/Painter.h"


namespace kp {

void Sprite::flatten()
{
    flattened_ = true;
    cache_.invalidate();
    markChanged();
}

void Sprite::unflatten()
{
    flattened_ = false;
    cache_.clear();
    markChanged();
}

void Sprite::dispose()
{
    unflatten();
    DisplayObjectContainer::dispose();
}

QRectF Sprite::drawnExtent(const QTransform& toDevice, bool record)
{
    if (!flattened_)
        return DisplayObjectContainer::drawnExtent(toDevice, record);
    // The raster stands for the children, whatever they do meanwhile.
    return toDevice.mapRect(cache_.isValid() ? cacheArea_ : getBounds(this));
}

void Sprite::render(Painter& painter, double alpha)
{
    if (!flattened_) {
        DisplayObjectContainer::render(painter, alpha);
        return;
    }
    // The cached area stays what it was at flattening, whatever the children do since.
    const QRectF area = cache_.isValid() ? cacheArea_ : getBounds(this);
    cacheArea_ = area;
    cache_.paint(painter, alpha, area, [this](QPainter& p) {
        Painter inner(p);
        DisplayObjectContainer::render(inner, 1.0);
    });
}

} // namespace kp
