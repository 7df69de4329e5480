/*
 * Listens for service faults on the app's message bus and shows the network popup when a school
 * list call failed and the watching screen is the one on display.
 */
#include "app/view/element/SchoolListFault.h"

#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/view/IScreenNavigator.h"
#include "app/mobile/framework/view/ViewBase.h"

#include <array>
#include <string>

namespace SchoolListFault {

bool isListCall(const std::string& method)
{
    static const std::array<const char*, 5> calls = {"Student.getProvince", "Student.getCity", "Student.getCounty",
                                                     "Student.get_school", "Student.get_school_auto"};
    for (const char* c : calls)
        if (method == c)
            return true;
    return false;
}

void watch(ViewBase* screen)
{
    Messager::getInstance().addEventListener(ServiceManager::SERVICE_FAULT, screen, [screen](AppEvent& e) {
        // A fault without a method name yields an empty string, which matches none of the calls
        // and is ignored.
        if (!e.data.is_object() || !isListCall(e.data.value("method", std::string())))
            return;
        // Only the screen on display answers: one popup per failed call.
        IScreenNavigator* nav = Framework::navigator();
        // currentId can be unset, so it is tested before it is dereferenced; the cast gives both
        // sides the same pointer type.
        if (nav && Framework::currentId && nav->getScreen(*Framework::currentId) == static_cast<IView*>(screen))
            PopupManager::showNetworkPopup();
    });
}

} // namespace SchoolListFault
