#pragma once
// A rectangle showing a texture, at the texture's size unless scaled.
#include "platform/display/DisplayObject.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace kp {

class Image : public DisplayObject {
public:
    explicit Image(TexturePtr texture);

    const TexturePtr& texture() const { return texture_; }
    // Keeps the image's size; call readjustSize() to take the new texture's.
    void setTexture(TexturePtr t);
    void readjustSize();
    TextureSmoothing smoothing() const { return smoothing_; }
    void setSmoothing(TextureSmoothing s);

    QRectF localBounds() const override { return QRectF(0, 0, w_, h_); }
    void render(Painter& painter, double alpha) override;

private:
    TexturePtr texture_;
    double w_ = 0, h_ = 0;
    TextureSmoothing smoothing_ = TextureSmoothing::BILINEAR;
};

using ImagePtr = std::shared_ptr<Image>;

} // namespace kp
