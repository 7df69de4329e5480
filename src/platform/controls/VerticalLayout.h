#pragma once
// Stacks items from top to bottom with a gap between them (a negative gap
// overlaps them) and aligns each one horizontally in the view's width:
// "left", "center", "right", or "justify" (stretched to the width).
#include <string>

namespace kp {

struct VerticalLayout {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";

    double gap = 0;
    std::string horizontalAlign = LEFT;

    // x of an item of width itemW in a view of width viewW (NaN: no view width).
    double alignX(double itemW, double viewW) const;
};

} // namespace kp
