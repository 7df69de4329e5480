#pragma once
// The first screen while nobody is signed in: the start picture on white, and
// the way to registration and to sign-in.
#include "app/mobile/framework/view/ViewBase.h"

namespace kp {
class Button;
}

class StartView : public ViewBase {
public:
    static constexpr double PICTURE_HEIGHT = 550;
    static constexpr double BUTTON_WIDTH = 460;
    static constexpr double BUTTON_GAP = 108; // from one button's top to the next

    StartView();

    std::shared_ptr<kp::Button> registerButton;
    std::shared_ptr<kp::Button> loginButton;
};
