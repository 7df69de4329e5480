#pragma once
// What sign-in and registration share: the blue screen under a header with a
// back button to the start screen, the user-name and password inputs (15
// characters each, the password masked) and the red message line.
// update() makes the back button touchable again, hides the tab menu and
// empties both inputs; the message line keeps its text.
#include "app/mobile/framework/view/ViewBase.h"

namespace kp {
class Button;
class TextInput;
class TextRenderer;
}

class AccountScreen : public ViewBase {
public:
    static constexpr std::uint32_t MESSAGE_COLOR = 0xFF3300;
    static constexpr double INPUT_WIDTH = 450;
    static constexpr double INPUT_HEIGHT = 68;
    static constexpr int MAX_CHARS = 15;

    void update(const kp::Value& data = kp::Value()) override;

    std::shared_ptr<kp::Button> backButton;
    std::shared_ptr<kp::TextInput> usernameInput;
    std::shared_ptr<kp::TextInput> passwordInput;
    std::shared_ptr<kp::TextRenderer> messageLine;

protected:
    AccountScreen(std::shared_ptr<ModelBase> model, std::shared_ptr<IController> controller, const std::string& title);

    std::shared_ptr<kp::TextInput> addInput(const std::string& prompt, bool isPassword, double y);
    std::shared_ptr<kp::TextRenderer> addLine(const std::string& text, double y, std::uint32_t color, int size);
    static double centreX(double width);

private:
    void back();
};
