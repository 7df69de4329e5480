#pragma once
// A raster of what an object draws, made at the scale it is painted at and
// reused while nothing changes: text, slice images and flattened sprites draw
// once and then cost one image blit per paint.
#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

namespace kp {

class Painter;

class RasterCache {
public:
    // rescale: make the raster again when the painted scale changes (else
    // stretch the old one, which keeps its content as it was).
    explicit RasterCache(bool rescale = true) : rescale_(rescale) {}

    void invalidate() { valid_ = false; }
    void clear() { valid_ = false; image_ = QImage(); }
    bool isValid() const { return valid_; }

    // Paints `local` (the area draw() covers, in local coordinates) through the
    // cache; draw() is called with a painter in local coordinates when the
    // raster must be made.
    void paint(Painter& painter, double alpha, const QRectF& local, const std::function<void(QPainter&)>& draw);

private:
    bool rescale_;
    bool valid_ = false;
    QImage image_;
    QRectF local_;
    double sx_ = 0, sy_ = 0;
};

} // namespace kp
