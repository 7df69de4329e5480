/*
 * The parts are public and built in the constructor, while the steps stay private: next() runs
 * from the button, confirmed() from the popup and back() from the header.
 */
#pragma once
// "realnameView": the pupil's real name, entered once and confirmed in a popup.
#include "app/mobile/framework/view/ViewBase.h"

#include <memory>
#include <string>

class RealnameController;
class RealnameModel;
namespace kp {
class Button;
class Sprite;
class TextInput;
class TextRenderer;
}

class RealnameView : public ViewBase {
public:
    static constexpr const char* EMPTY_TEXT = "真实姓名不能为空！";

    RealnameView(std::shared_ptr<RealnameModel> model, std::shared_ptr<RealnameController> controller);

    void update(const kp::Value& data = kp::Value()) override;

    std::shared_ptr<kp::Button> backBtn;
    std::shared_ptr<kp::Sprite> nameRow;
    std::shared_ptr<kp::TextInput> realnameInput;
    std::shared_ptr<kp::TextRenderer> validateTxt;
    std::shared_ptr<kp::Button> nextBtn;

private:
    void next();
    void confirmed(const std::string& name);
    void back();

    // The base class receives the same controller; this pointer keeps its full type, which
    // confirmed() needs for updateStudentData().
    std::shared_ptr<RealnameController> realnameController_;
};
