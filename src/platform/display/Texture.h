#pragma once
// A picture, or a region of one (a sub-texture). A frame, when present, puts a
// trimmed region into a larger virtual rectangle, as atlases describe with
// frameX/frameY/frameWidth/frameHeight: the texture then measures the frame and
// the region is drawn at (-frameX, -frameY) inside it.
#include <QImage>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

class QPainter;

namespace kp {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
public:
    // nullptr for a null image or an unreadable file.
    static TexturePtr fromImage(QImage image);
    static TexturePtr fromFile(const QString& path);
    static TexturePtr fromColor(int width, int height, QRgb argb);
    // region is in the parent texture's pixels (relative to its region).
    static TexturePtr fromTexture(const TexturePtr& parent, QRectF region,
                                  std::optional<QRectF> frame = std::nullopt);

    double width() const { return frame_ ? frame_->width() : region_.width(); }
    double height() const { return frame_ ? frame_->height() : region_.height(); }
    // The region in the root picture's pixels.
    const QRectF& region() const { return region_; }
    const std::optional<QRectF>& frame() const { return frame_; }
    const QImage& image() const { return *image_; }
    const TexturePtr& parent() const { return parent_; }

    // Draws the whole texture (its frame when it has one) stretched onto target.
    void draw(QPainter& p, const QRectF& target) const;
    // Draws part of the texture, source given in the texture's own (frame)
    // coordinates, stretched onto target. Trimmed-away parts stay empty.
    void drawPart(QPainter& p, const QRectF& source, const QRectF& target) const;
    // A copy of the texture at its own size.
    QImage toImage() const;

private:
    Texture() = default;
    std::shared_ptr<const QImage> image_;
    QRectF region_;
    std::optional<QRectF> frame_;
    TexturePtr parent_; // keeps the parent alive for sub-textures
};

} // namespace kp
