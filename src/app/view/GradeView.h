#pragma once
// "gradeView": the three senior-high grades on the left, the twenty classes of
// the chosen grade on the right; a class opens the confirmation popup.
#include "app/mobile/framework/view/ViewBase.h"

#include <memory>
#include <string>

class GradeController;
class GradeModel;
namespace kp {
class Button;
class List;
}

class GradeView : public ViewBase {
public:
    GradeView(std::shared_ptr<GradeModel> model, std::shared_ptr<GradeController> controller);

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    static constexpr double GRADE_WIDTH = 256; // two fifths of 640
    static constexpr double ROW_HEIGHT = 88;

    std::shared_ptr<kp::Button> backBtn;
    std::shared_ptr<kp::List> gradeList;
    std::shared_ptr<kp::List> classList;
    int gradeId() const { return gradeId_; }
    const std::string& gradeName() const { return gradeName_; }

private:
    void gradeChosen();
    void classTapped(int index);
    void back();
    void followSchool();

    std::shared_ptr<GradeModel> gradeModel_;
    std::shared_ptr<GradeController> gradeController_;
    int gradeId_ = 0;
    std::string gradeName_;
};
