#pragma once
// A texture cut in three along one direction: the first region keeps its
// size, the second stretches, the rest keeps its size. Across the direction
// the image scales as a whole, and the caps scale with it.
#include "platform/display/SlicedImage.h"

#include <string>

namespace kp {

class Scale3Image : public SlicedImage {
public:
    static constexpr const char* HORIZONTAL = "horizontal";
    static constexpr const char* VERTICAL = "vertical";

    // direction: HORIZONTAL or VERTICAL (anything else throws).
    Scale3Image(TexturePtr texture, double firstRegion, double secondRegion,
                const std::string& direction = HORIZONTAL);

    double firstRegion() const { return first_; }
    double secondRegion() const { return second_; }
    bool isHorizontal() const { return horizontal_; }

protected:
    SliceAxis horizontalAxis() const override;
    SliceAxis verticalAxis() const override;

private:
    double first_, second_;
    bool horizontal_;
};

using Scale3ImagePtr = std::shared_ptr<Scale3Image>;

} // namespace kp
