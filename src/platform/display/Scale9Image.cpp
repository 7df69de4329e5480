/*
 * Cuts both axes by the grid with unscaled caps, so that the corner cells keep their texture size
 * until the target gets too small for them.
 */
#include "platform/display/Scale9Image.h"

namespace kp {

Scale9Image::Scale9Image(TexturePtr texture, QRectF grid) : SlicedImage(std::move(texture)), grid_(grid) {}

void Scale9Image::setGrid(QRectF grid)
{
    if (grid != grid_) {
        grid_ = grid;
        invalidateSlices();
    }
}

SliceAxis Scale9Image::horizontalAxis() const
{
    return SliceAxis::make(texture()->width(), grid_.x(), grid_.width(), 1.0, w_);
}

SliceAxis Scale9Image::verticalAxis() const
{
    return SliceAxis::make(texture()->height(), grid_.y(), grid_.height(), 1.0, h_);
}

} // namespace kp
