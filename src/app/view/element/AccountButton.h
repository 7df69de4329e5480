#pragma once
// The wide buttons of the account screens: green with a white label, or white
// with a border and a label in the main colour.
#include <memory>
#include <string>

namespace kp {
class Button;
}

class AccountButton {
public:
    static constexpr double HEIGHT = 68;
    static std::shared_ptr<kp::Button> make(const std::string& label, bool green, double width);
};
