#pragma once
// Parts that several screens build the same way: the header's back button and a
// vertically scrolling list area with the floating scroll-bar thumb.
#include <memory>

namespace kp {
class Button;
class ScrollContainer;
}

class ScreenParts {
public:
    static std::shared_ptr<kp::Button> backButton();
    static std::shared_ptr<kp::ScrollContainer> scrollList(double width, double height);
};
