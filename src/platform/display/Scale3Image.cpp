/*
 * Slices a texture into three along one axis and stretches it whole along the other. The direction
 * picks which axis method slices.
 */
#include "platform/display/Scale3Image.h"

#include <stdexcept>

namespace kp {

Scale3Image::Scale3Image(TexturePtr texture, double firstRegion, double secondRegion, const std::string& direction)
    : SlicedImage(std::move(texture)), first_(firstRegion), second_(secondRegion), horizontal_(direction == HORIZONTAL)
{
    if (direction != HORIZONTAL && direction != VERTICAL)
        throw std::invalid_argument("Scale3Image: direction must be horizontal or vertical");
}

SliceAxis Scale3Image::horizontalAxis() const
{
    const double tw = texture()->width(), th = texture()->height();
    if (!horizontal_)
        return SliceAxis::whole(tw, w_);
    // The scale of the other axis is passed along: a texture 20 high shown 40 high gives 2. A
    // texture without height gives 1 instead of dividing by zero.
    return SliceAxis::make(tw, first_, second_, th > 0 ? h_ / th : 1.0, w_);
}

SliceAxis Scale3Image::verticalAxis() const
{
    const double tw = texture()->width(), th = texture()->height();
    if (horizontal_)
        return SliceAxis::whole(th, h_);
    return SliceAxis::make(th, first_, second_, tw > 0 ? w_ / tw : 1.0, h_);
}

} // namespace kp
