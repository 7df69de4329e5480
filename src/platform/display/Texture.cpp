#include "platform/display/Texture.h"

#include <QImageReader>
#include <QPainter>

namespace kp {

TexturePtr Texture::fromImage(QImage image)
{
    if (image.isNull())
        return nullptr;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    TexturePtr t(new Texture);
    t->region_ = QRectF(0, 0, image.width(), image.height());
    t->image_ = std::make_shared<const QImage>(std::move(image));
    return t;
}

TexturePtr Texture::fromFile(const QString& path)
{
    QImageReader reader(path);
    return fromImage(reader.read());
}

TexturePtr Texture::fromColor(int width, int height, QRgb argb)
{
    if (width <= 0 || height <= 0)
        return nullptr;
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
    t->region_ = region.translated(parent->region_.topLeft()).intersected(parent->region_);
    t->frame_ = frame;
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
    // Where the stored pixels lie in the texture's own coordinates.
    QRectF content(frame_ ? -frame_->x() : 0.0, frame_ ? -frame_->y() : 0.0, region_.width(), region_.height());
    QRectF src = source.intersected(content);
    if (src.isEmpty())
        return;
    double sx = target.width() / source.width(), sy = target.height() / source.height();
    QRectF dst(target.x() + (src.x() - source.x()) * sx, target.y() + (src.y() - source.y()) * sy,
               src.width() * sx, src.height() * sy);
    QRectF imageRect = src.translated(region_.topLeft() - content.topLeft());
    p.drawImage(dst, *image_, imageRect);
}

QImage Texture::toImage() const
{
    QImage out(qMax(1, qRound(width())), qMax(1, qRound(height())), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    draw(p, QRectF(0, 0, width(), height()));
    return out;
}

} // namespace kp
