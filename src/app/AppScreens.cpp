#include "app/AppScreens.h"

#include "app/StartClass.h"
#include "app/enum/ViewEnum.h"

// One line per built screen:
//   StartClass::registerScreen(ViewEnum::X_VIEW, [] { ...model, controller, view... });
void AppScreens::install()
{
}
