#pragma once
// A texture cut by a grid rectangle (the middle cell, in texture points): the
// corners keep their size, the edges stretch along their edge, the middle
// both ways.
#include "platform/display/SlicedImage.h"

namespace kp {

class Scale9Image : public SlicedImage {
public:
    Scale9Image(TexturePtr texture, QRectF grid);

    const QRectF& grid() const { return grid_; }
    void setGrid(QRectF grid);

protected:
    SliceAxis horizontalAxis() const override;
    SliceAxis verticalAxis() const override;

private:
    QRectF grid_;
};

using Scale9ImagePtr = std::shared_ptr<Scale9Image>;

} // namespace kp
