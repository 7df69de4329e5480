#pragma once
// "classView": joins an existing class by its class number.
#include "app/mobile/framework/view/ViewBase.h"

#include <cstdint>
#include <memory>
#include <string>

class ClassController;
class ClassModel;
namespace kp {
class Button;
class TextInput;
class TextRenderer;
}

class ClassView : public ViewBase {
public:
    ClassView(std::shared_ptr<ClassModel> model, std::shared_ptr<ClassController> controller);

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    // The typed text read as a number (surrounding spaces ignored), then as a
    // 32-bit integer: the fraction dropped, wrapped beyond the range; a text that
    // is no number, or an empty one, gives 0.
    static std::int32_t classNumberOf(const std::string& text);

    std::shared_ptr<kp::Button> backBtn;
    std::shared_ptr<kp::TextInput> classInput;
    std::shared_ptr<kp::TextRenderer> validateTxt;
    std::shared_ptr<kp::Button> confirmBtn;
    std::shared_ptr<kp::Button> noClassBtn;

private:
    void confirm();
    void back();

    std::shared_ptr<ClassController> classController_;
};
