#include "app/AppScreens.h"

#include "app/StartClass.h"
#include "app/controller/ReportController.h"
#include "app/enum/ViewEnum.h"
#include "app/model/ReportModel.h"
#include "app/view/ReportView.h"

// One line per built screen:
//   StartClass::registerScreen(ViewEnum::X_VIEW, [] { ...model, controller, view... });
void AppScreens::install()
{
    StartClass::registerScreen(ViewEnum::REPORT_VIEW, [] {
        auto model = std::make_shared<ReportModel>();
        return std::make_shared<ReportView>(model, std::make_shared<ReportController>(model));
    });
}
