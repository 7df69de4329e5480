/*
 * Rebuilds the grade and class lists through the model and reacts to the outcome of a class choice
 * made elsewhere. A successful answer may first fill in the class name, then nextScreen picks
 * where to go; a fault only opens the network popup. Work on an answer follows that order because
 * the choice of screen depends on the class name.
 */
#include "app/controller/GradeController.h"

#include "app/ane/Expand.h"
#include "app/data/StudentData.h"
#include "app/enum/ViewEnum.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/valueText.h"
#include "app/model/GradeModel.h"
#include "app/model/Statement.h"
#include "app/util/ServiceAnswer.h"

GradeController::GradeController(std::shared_ptr<GradeModel> model_) : ControllerBase(std::move(model_))
{
    messager->addEventListener(ServiceEvent::BIND_GRADE_COMPLETE, this, [this](AppEvent& e) { onBindGrade(e); });
    messager->addEventListener(ServiceManager::SERVICE_FAULT, this, [](AppEvent& e) {
        if (e.data.is_object() && e.data.value("method", "") == "Student.set_class")
            PopupManager::showNetworkPopup();
    });
}

// The cast holds because the constructor takes nothing but a GradeModel.
GradeModel& GradeController::gradeModel() const { return static_cast<GradeModel&>(*model); }

void GradeController::setGradeListCollection() { gradeModel().setGradeCollection(); }

void GradeController::setClassesListCollection() { gradeModel().setClassCollection(); }

std::string GradeController::nextScreen()
{
    const Statement& s = Statement::getInstance();
    // School, book, class name and real name must all be present, and a previous screen must
    // exist, to return to the settings. With school 3, book 12 and a class name but no real name,
    // the result is the real-name screen.
    const bool setUpDone = s.schoolId > 0 && s.bookId > 0 && !s.className.value_or("").empty()
        && !s.realname.value_or("").empty();
    return setUpDone && Framework::previousId ? ViewEnum::SETTING_VIEW : ViewEnum::REALNAME_VIEW;
}

void GradeController::onBindGrade(AppEvent& e)
{
    // Closed before the result is tested, so a refusal does not leave the indicator up.
    Expand::LoadingClose();
    if (!ServiceAnswer::succeededNonEmpty(e.data))
        return;
    Statement& s = *model->vo->statement;
    // A classId above 0 marks a class joined by number; its name must not be overwritten by
    // classNo.
    if (s.classId <= 0) {
        const std::string name = valueText(ServiceAnswer::result(e.data, "classNo"));
        Student row;
        row.id = s.studentId;
        row.className = name;
        StudentData().update(row);
        s.className = name;
    }
    Framework::showScreen(nextScreen());
}
