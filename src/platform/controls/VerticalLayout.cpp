/*
 * Places an item by the width left over; "justify" and unknown values give 0, as "left" does.
 */
#include "platform/controls/VerticalLayout.h"

#include <cmath>

namespace kp {

double VerticalLayout::alignX(double itemW, double viewW) const
{
    if (std::isnan(viewW))
        return 0;
    if (horizontalAlign == CENTER)
        return (viewW - itemW) / 2;
    if (horizontalAlign == RIGHT)
        return viewW - itemW;
    return 0;
}

} // namespace kp
