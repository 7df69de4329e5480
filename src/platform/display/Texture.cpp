/*
 * Builds textures that share one immutable picture and paints them through QPainter. The factories
 * answer nullptr for input they reject; files and plain colours both end in fromImage, while
 * sub-textures and rescaled copies reuse the existing pixels. All drawing passes through drawPart,
 * which converts points to picture pixels.
 */
#include "platform/display/Texture.h"

#include <QImageReader>
#include <QPainter>
#include <cmath>

namespace kp {

namespace {
bool validScale(double scale) { return std::isfinite(scale) && scale > 0; }
} // namespace

TexturePtr Texture::fromImage(QImage image, double scale)
{
    if (image.isNull() || !validScale(scale))
        return nullptr;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    TexturePtr t(new Texture);
    t->region_ = QRectF(0, 0, image.width(), image.height());
    t->image_ = std::make_shared<const QImage>(std::move(image));
    t->scale_ = scale;
    return t;
}

TexturePtr Texture::fromFile(const QString& path, double scale)
{
    QImageReader reader(path);
    // A failed read yields a null QImage, which fromImage turns into nullptr.
    return fromImage(reader.read(), scale);
}

TexturePtr Texture::fromColor(int width, int height, QRgb argb)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    // The colour is filled with straight alpha; fromImage then converts it to the premultiplied
    // format.
    QImage img(width, height, QImage::Format_ARGB32);
    img.fill(QColor::fromRgba(argb));
    return fromImage(std::move(img));
}

TexturePtr Texture::fromTexture(const TexturePtr& parent, QRectF region, std::optional<QRectF> frame)
{
    if (!parent)
        return nullptr;
    TexturePtr t(new Texture);
    t->image_ = parent->image_;
    t->parent_ = parent;
    // Shifts the region into root picture pixels, then clips it to the parent. With a parent
    // region of (10, 20, 50, 50), a request for (40, 0, 20, 20) becomes (50, 20, 10, 20).
    t->region_ = region.translated(parent->region_.topLeft()).intersected(parent->region_);
    t->frame_ = frame;
    t->scale_ = parent->scale_;
    return t;
}

TexturePtr Texture::withScale(const TexturePtr& texture, double scale)
{
    if (!texture || !validScale(scale))
        return nullptr;
    TexturePtr t(new Texture(*texture));
    t->scale_ = scale;
    return t;
}

void Texture::draw(QPainter& p, const QRectF& target) const
{
    drawPart(p, QRectF(0, 0, width(), height()), target);
}

void Texture::drawPart(QPainter& p, const QRectF& source, const QRectF& target) const
{
    if (source.isEmpty() || target.isEmpty())
        return;
    // Where the stored pixels lie in the texture's own coordinates, in points.
    const double k = 1.0 / scale_;
    const QRectF content(frame_ ? -frame_->x() * k : 0.0, frame_ ? -frame_->y() * k : 0.0, region_.width() * k,
                         region_.height() * k);
    const QRectF src = source.intersected(content);
    if (src.isEmpty())
        return;
    const double sx = target.width() / source.width(), sy = target.height() / source.height();
    // Only the part of source that holds pixels is painted, at the same relative place in target.
    // At scale 2, a 10 × 10 region with frame (-1, -1, 12, 12) lies at 0.5 and measures 5 points;
    // stretched from 6 points to 12 it lands at 1, 10 wide.
    const QRectF dst(target.x() + (src.x() - source.x()) * sx, target.y() + (src.y() - source.y()) * sy,
                     src.width() * sx, src.height() * sy);
    const QRectF imageRect((src.x() - content.x()) * scale_ + region_.x(), (src.y() - content.y()) * scale_ + region_.y(),
                           src.width() * scale_, src.height() * scale_);
    p.drawImage(dst, *image_, imageRect);
}

QImage Texture::toImage() const
{
    const QRectF pixels = frame_ ? QRectF(QPointF(0, 0), frame_->size()) : QRectF(QPointF(0, 0), region_.size());
    QImage out(qMax(1, qRound(pixels.width())), qMax(1, qRound(pixels.height())), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The target is in pixels while draw takes its source in points, so each stored pixel maps to
    // one output pixel.
    draw(p, pixels);
    return out;
}

} // namespace kp
