#pragma once
// Base of the 3-slice and 9-slice images: a texture drawn in slices onto a
// size of its own. Setting width or height resizes (it does not scale).
#include "platform/display/DisplayObject.h"
#include "platform/display/RasterCache.h"
#include "platform/display/SliceAxis.h"
#include "platform/display/Texture.h"
#include "platform/display/TextureSmoothing.h"

namespace kp {

class SlicedImage : public DisplayObject {
public:
    const TexturePtr& texture() const { return texture_; }
    void setTexture(TexturePtr t);
    TextureSmoothing smoothing() const { return smoothing_; }
    void setSmoothing(TextureSmoothing s);

    void setWidth(double w) override;
    void setHeight(double h) override;
    QRectF localBounds() const override { return QRectF(0, 0, w_, h_); }
    void render(Painter& painter, double alpha) override;

protected:
    explicit SlicedImage(TexturePtr texture);
    virtual SliceAxis horizontalAxis() const = 0;
    virtual SliceAxis verticalAxis() const = 0;
    void invalidateSlices();
    double w_, h_;

private:
    TexturePtr texture_;
    TextureSmoothing smoothing_ = TextureSmoothing::BILINEAR;
    RasterCache cache_;
};

} // namespace kp
