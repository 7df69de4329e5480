/*
 * Turns a cut texture length and a target length into matching edge lists, which the drawing code
 * pairs segment by segment.
 */
#include "platform/display/SliceAxis.h"

#include <algorithm>

namespace kp {

SliceAxis SliceAxis::make(double total, double first, double middle, double capScale, double length)
{
    // A first of 120 on a total of 100 becomes 100, which leaves middle and last at 0.
    first = std::clamp(first, 0.0, total);
    middle = std::clamp(middle, 0.0, total - first);
    const double last = total - first - middle;
    double a = first * capScale, c = last * capScale;
    double b = length - a - c;
    // The caps no longer fit: with caps of 30 and 30 and a length of 30, f is 0.5, both become 15
    // and the middle vanishes.
    if (b < 0) {
        const double f = (a + c) > 0 ? length / (a + c) : 0.0;
        a *= f;
        c *= f;
        b = 0;
    }
    SliceAxis s;
    s.source = {0, first, first + middle, total};
    s.target = {0, a, a + b, a + b + c};
    return s;
}

SliceAxis SliceAxis::whole(double total, double length)
{
    SliceAxis s;
    s.source = {0, total, total, total};
    s.target = {0, length, length, length};
    s.segments_ = 1;
    return s;
}

} // namespace kp
