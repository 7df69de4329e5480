#include "app/AppScreens.h"

#include "app/StartClass.h"
#include "app/controller/ClassController.h"
#include "app/controller/GradeController.h"
#include "app/controller/RealnameController.h"
#include "app/controller/ReportController.h"
#include "app/enum/ViewEnum.h"
#include "app/model/ClassModel.h"
#include "app/model/GradeModel.h"
#include "app/model/RealnameModel.h"
#include "app/model/ReportModel.h"
#include "app/view/ClassView.h"
#include "app/view/GradeView.h"
#include "app/view/RealnameView.h"
#include "app/view/ReportView.h"

// One line per built screen:
//   StartClass::registerScreen(ViewEnum::X_VIEW, [] { ...model, controller, view... });
void AppScreens::install()
{
    StartClass::registerScreen(ViewEnum::REPORT_VIEW, [] {
        auto model = std::make_shared<ReportModel>();
        return std::make_shared<ReportView>(model, std::make_shared<ReportController>(model));
    });
    StartClass::registerScreen(ViewEnum::GRADE_VIEW, [] {
        auto model = std::make_shared<GradeModel>();
        return std::make_shared<GradeView>(model, std::make_shared<GradeController>(model));
    });
    StartClass::registerScreen(ViewEnum::CLASS_VIEW, [] {
        auto model = std::make_shared<ClassModel>();
        return std::make_shared<ClassView>(model, std::make_shared<ClassController>(model));
    });
    StartClass::registerScreen(ViewEnum::REALNAME_VIEW, [] {
        auto model = std::make_shared<RealnameModel>();
        return std::make_shared<RealnameView>(model, std::make_shared<RealnameController>(model));
    });
}
