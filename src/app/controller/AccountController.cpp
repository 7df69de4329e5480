/*
 * Carries a request's feedback from start to finish for the derived controllers. They call
 * startRequest before sending and takeAnswer when the answer arrives; the fault listener made in
 * the constructor covers requests that end without one. The message line is shared between these
 * steps through a weak pointer.
 */
#include "app/controller/AccountController.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/util/ServiceAnswer.h"
#include "platform/controls/TextRenderer.h"

#include <vector>

AccountController::AccountController(std::shared_ptr<ModelBase> model_, std::initializer_list<const char*> methods)
    : ControllerBase(std::move(model_))
{
    // Copied into owned strings because the listener outlives the initializer list's array.
    std::vector<std::string> mine(methods.begin(), methods.end());
    messager->addEventListener(ServiceManager::SERVICE_FAULT, this, [mine](AppEvent& e) {
        const std::string method = e.data.is_object() ? e.data.value("method", "") : "";
        for (const std::string& m : mine)
            if (m == method) {
                Expand::LoadingClose();
                PopupManager::showNetworkPopup();
            }
    });
}

void AccountController::startRequest(std::shared_ptr<kp::TextRenderer> message)
{
    // Offline only the indicator is left out; the line is still kept for the answer.
    if (Network::isConnected())
        Expand::Loading(LOADING_TEXT);
    message_ = std::move(message);
}

bool AccountController::takeAnswer(const kp::Value& answer)
{
    Expand::LoadingClose();
    if (ServiceAnswer::succeeded(answer))
        return true;
    // A missing or non-text err_msg becomes an empty text, which clears an older message.
    const kp::Value msg = answer.is_object() ? answer.value("err_msg", kp::Value()) : kp::Value();
    setMessage(msg.is_string() ? msg.get<std::string>() : "");
    return false;
}

void AccountController::setMessage(const std::string& text)
{
    // Held weakly, so a text for a line that is already gone is dropped.
    if (auto line = message_.lock())
        line->setText(text);
}
