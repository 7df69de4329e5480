#pragma once
// One axis of a sliced image: three source segments of a texture (a cap that
// keeps its size, a stretching middle, another cap) laid onto a target length.
// Caps shrink together when the target is shorter than both of them.
#include <array>

namespace kp {

struct SliceAxis {
    std::array<double, 4> source; // segment edges in texture points
    std::array<double, 4> target; // segment edges in local units

    // total: texture length; first/middle: sizes of the first two segments;
    // capScale: how much the caps are scaled (1 for 9-slice, the other axis's
    // scale for 3-slice); length: the target length.
    static SliceAxis make(double total, double first, double middle, double capScale, double length);
    // A plain stretch of the whole texture (the axis across a 3-slice).
    static SliceAxis whole(double total, double length);
    int segments() const { return segments_; }

private:
    int segments_ = 3;
};

} // namespace kp
