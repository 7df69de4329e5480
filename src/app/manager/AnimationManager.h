#pragma once
// The frame sequences cut from the atlases once and shared by every widget that
// shows them: the rings' progress circle, the scoring animation and the waiting
// animation.
#include "platform/display/Texture.h"

#include <memory>
#include <vector>

namespace kp {
class Image;
}

class AnimationManager {
public:
    static std::vector<std::shared_ptr<kp::Image>> progressCircles; // 100 images
    static std::vector<std::shared_ptr<kp::Image>> parsings;        // 12 images, 59 wide at x -3.5
    static std::vector<kp::TexturePtr> waitings;                    // 24 textures

    // After the atlases are loaded; throws std::invalid_argument for a missing frame.
    static void init();
    static void reset(); // tests
};
