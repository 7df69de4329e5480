#pragma once
// The class-number screen's controller: asks the service to join the class
// ("Student.bind_class") and hears its answer. On success the class's id and name
// go to the student row and the app state and the class-joined popup opens; a
// refusal shows its message in the screen's message line. A call that fails in
// transport closes the indicator and tells the pupil to check the network.
#include "app/mobile/framework/controller/ControllerBase.h"

#include <memory>

class AppEvent;
class ClassModel;
namespace kp {
class TextRenderer;
}

class ClassController : public ControllerBase {
public:
    static constexpr const char* FAILED_TEXT = "加入失败,请输入正确的班级号";

    explicit ClassController(std::shared_ptr<ClassModel> model);

    void setClass(int studentId, int classId, std::shared_ptr<kp::TextRenderer> validateTxt);

private:
    void onBindClass(AppEvent& e);
    void showMessage(const std::string& text);

    std::weak_ptr<kp::TextRenderer> validateTxt_;
};
