/*
 * Paints an object through an image kept at device resolution, calling draw() only when that image
 * must be made or is too large to keep. The owner must call invalidate() when its content changes,
 * since only the area and the scale are compared here.
 */
#include "platform/display/RasterCache.h"

#include "platform/display/Painter.h"

#include <QPainter>
#include <cmath>

namespace kp {

void RasterCache::paint(Painter& painter, double alpha, const QRectF& local,
                        const std::function<void(QPainter&)>& draw)
{
    QPainter& p = painter.qpainter();
    const QTransform wt = p.worldTransform();
    // Measured on the device (a high-dpi window scales beyond the world transform).
    const QTransform dt = p.deviceTransform();
    // The lengths of the matrix rows give the scale even under rotation: a quarter turn at double
    // size has m11 = 0 and m12 = 2, so sx is 2.
    const double sx = std::hypot(dt.m11(), dt.m12()), sy = std::hypot(dt.m21(), dt.m22());
    if (sx <= 0 || sy <= 0 || local.isEmpty())
        return;
    // A raster bigger than this costs more memory than drawing directly does time.
    constexpr double kMaxPixels = 4096.0 * 4096.0;
    if (local.width() * sx * local.height() * sy > kMaxPixels) {
        clear();
        p.save(); // draw() may clip and move the painter
        p.setOpacity(painter.opacityFor(alpha));
        draw(p);
        p.restore();
        painter.countDraw();
        return;
    }
    const bool scaleChanged = std::abs(sx - sx_) > 1e-4 || std::abs(sy - sy_) > 1e-4;
    if (!valid_ || (rescale_ && scaleChanged) || local != local_) {
        const int w = std::max(1, static_cast<int>(std::ceil(local.width() * sx)));
        const int h = std::max(1, static_cast<int>(std::ceil(local.height() * sy)));
        if (image_.width() != w || image_.height() != h)
            image_ = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
        // A reused image still holds the old pixels and a new one is uninitialised, so it is
        // cleared before drawing.
        image_.fill(Qt::transparent);
        QPainter ip(&image_);
        ip.setRenderHint(QPainter::TextAntialiasing, true);
        ip.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // Moves the area's corner to pixel 0,0 and then scales: with the corner at (5, 5) and
        // scale 2, the point (8, 5) lands on pixel (6, 0).
        ip.setWorldTransform(QTransform::fromTranslate(-local.x(), -local.y()) * QTransform::fromScale(sx, sy));
        draw(ip);
        ip.end();
        sx_ = sx;
        sy_ = sy;
        local_ = local;
        valid_ = true;
    }
    // Pixels map one to one when only translated; otherwise filter.
    const bool exact = dt.m12() == 0 && dt.m21() == 0 && std::abs(dt.m11() - sx_) < 1e-6 &&
                       std::abs(dt.m22() - sy_) < 1e-6;
    p.setOpacity(painter.opacityFor(alpha));
    p.setRenderHint(QPainter::SmoothPixmapTransform, !exact);
    // Undoes the raster's own mapping, then applies the object's transform. It uses the stored
    // scale because, without rescaling, the image may have been made at another one.
    p.setWorldTransform(QTransform::fromScale(1.0 / sx_, 1.0 / sy_) * QTransform::fromTranslate(local_.x(), local_.y()) *
                        wt);
    p.drawImage(QPointF(0, 0), image_);
    p.setWorldTransform(wt);
    painter.countDraw();
}

} // namespace kp
