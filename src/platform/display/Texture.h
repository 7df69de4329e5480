#pragma once
// A picture, or a region of one (a sub-texture). A frame, when present, puts a
// trimmed region into a larger virtual rectangle, as atlases describe with
// frameX/frameY/frameWidth/frameHeight: the texture then measures the frame and
// the region is drawn at (-frameX, -frameY) inside it.
//
// Scale: a texture may hold more pixels than the points it measures, so that it
// stays sharp on screens that scale the design space up. scale() is pixels per
// point (1 unless made otherwise); width() and height() are in points (pixels /
// scale), and drawing onto a rectangle of that size samples every pixel.
// Regions and frames are given and kept in the picture's pixels, as an atlas
// description writes them; a sub-texture takes its parent's scale.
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
    // nullptr for a null image, an unreadable file or a scale that is not positive.
    static TexturePtr fromImage(QImage image, double scale = 1.0);
    static TexturePtr fromFile(const QString& path, double scale = 1.0);
    static TexturePtr fromColor(int width, int height, QRgb argb);
    // region (and frame) in the parent texture's pixels, region relative to the
    // parent's region.
    static TexturePtr fromTexture(const TexturePtr& parent, QRectF region,
                                  std::optional<QRectF> frame = std::nullopt);
    // The same pixels measured at another scale (nullptr when not positive).
    static TexturePtr withScale(const TexturePtr& texture, double scale);

    double scale() const { return scale_; }
    // Size in points.
    double width() const { return (frame_ ? frame_->width() : region_.width()) / scale_; }
    double height() const { return (frame_ ? frame_->height() : region_.height()) / scale_; }
    // The region in the root picture's pixels.
    const QRectF& region() const { return region_; }
    // The frame in pixels, relative to the region.
    const std::optional<QRectF>& frame() const { return frame_; }
    const QImage& image() const { return *image_; }
    const TexturePtr& parent() const { return parent_; }

    // Draws the whole texture (its frame when it has one) stretched onto target.
    void draw(QPainter& p, const QRectF& target) const;
    // Draws part of the texture, source given in the texture's own (frame)
    // coordinates in points, stretched onto target. Trimmed-away parts stay empty.
    void drawPart(QPainter& p, const QRectF& source, const QRectF& target) const;
    // A copy of the texture's pixels: width() × scale() by height() × scale().
    QImage toImage() const;

private:
    Texture() = default;
    std::shared_ptr<const QImage> image_;
    QRectF region_;
    std::optional<QRectF> frame_;
    double scale_ = 1.0;
    TexturePtr parent_; // keeps the parent alive for sub-textures
};

} // namespace kp
