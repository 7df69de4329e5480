#pragma once
// The grade screen's controller: rebuilds the two collections and hears the answer
// of "Student.set_class" (sent by the class confirmation popup). On success a pupil
// without a class joined by number gets the class number as class name, then the
// set-up road goes on (settings or real name). A call that fails in transport
// tells the pupil to check the network; the popup manager closes the indicator.
#include "app/mobile/framework/controller/ControllerBase.h"

#include <memory>
#include <string>

class AppEvent;
class GradeModel;

class GradeController : public ControllerBase {
public:
    explicit GradeController(std::shared_ptr<GradeModel> model);

    void setGradeListCollection();
    void setClassesListCollection();

    // The screen after a successful pick, from the app state and the history.
    static std::string nextScreen();

private:
    void onBindGrade(AppEvent& e);
    GradeModel& gradeModel() const;
};
