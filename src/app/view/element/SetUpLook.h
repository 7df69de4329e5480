#pragma once
// The parts the set-up screens (grade and class, class number, real name) share:
// the header's title format, the back button, the red message line and the wide
// green and bordered buttons, all in design units.
#include "platform/controls/TextFormat.h"

#include <memory>
#include <string>

namespace kp {
class Button;
class TextRenderer;
}

class SetUpLook {
public:
    static constexpr double WIDE_BUTTON_HEIGHT = 68;

    static kp::TextFormat headerFormat();
    // The header's left item: the "back" picture, dimmed while pressed.
    static std::shared_ptr<kp::Button> backButton();
    // A one-line red message area, centred in width.
    static std::shared_ptr<kp::TextRenderer> messageLine(double x, double y, double width);
    // Green (white label) or bordered (main-colour label) button of the given width.
    static std::shared_ptr<kp::Button> greenButton(const std::string& label, double x, double y, double width);
    static std::shared_ptr<kp::Button> borderButton(const std::string& label, double x, double y, double width);
};
