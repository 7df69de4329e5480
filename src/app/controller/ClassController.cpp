/*
 * Sends a request to join a class and applies the outcome. setClass remembers the message line and
 * sends the request; the answer comes back through the messager to onBindClass, which either
 * reports a refusal in that line or writes the class to the student row, then to the app state,
 * and opens the popup. The fault listener handles requests that end without an answer, so both
 * ways close the indicator.
 */
#include "app/controller/ClassController.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/data/StudentData.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/valueText.h"
#include "app/model/ClassModel.h"
#include "app/model/Statement.h"
#include "app/util/ServiceAnswer.h"
#include "platform/controls/TextRenderer.h"

#include <cstdlib>

namespace {

// err_no present at all: a text that is not empty, or a number other than 0.
bool hasCode(const kp::Value& answer)
{
    if (!answer.is_object() || !answer.contains("err_no"))
        return false;
    const kp::Value& code = answer["err_no"];
    // The text "0" counts as a code because it is not empty, while the number 0 does not.
    if (code.is_string())
        return !code.get<std::string>().empty();
    if (code.is_number())
        return code.get<double>() != 0;
    // Of the remaining kinds, null and false mean no code; true, an array or an object counts as
    // one.
    return !code.is_null() && code != false;
}

} // namespace

ClassController::ClassController(std::shared_ptr<ClassModel> model_) : ControllerBase(std::move(model_))
{
    messager->addEventListener(ServiceEvent::BIND_CLASS_COMPLETE, this, [this](AppEvent& e) { onBindClass(e); });
    messager->addEventListener(ServiceManager::SERVICE_FAULT, this, [](AppEvent& e) {
        if (e.data.is_object() && e.data.value("method", "") == "Student.bind_class") {
            Expand::LoadingClose();
            PopupManager::showNetworkPopup();
        }
    });
}

void ClassController::setClass(int studentId, int classId, std::shared_ptr<kp::TextRenderer> validateTxt)
{
    validateTxt_ = validateTxt;
    // The request is sent even when offline; only the indicator depends on the connection.
    if (Network::isConnected())
        Expand::Loading("正在请求服务器");
    ServiceManager::bindClass(studentId, classId);
}

void ClassController::showMessage(const std::string& text)
{
    // The screen may be gone when the answer arrives; the text is then dropped.
    if (auto line = validateTxt_.lock())
        line->setText(text);
}

void ClassController::onBindClass(AppEvent& e)
{
    Expand::LoadingClose();
    if (!ServiceAnswer::succeededNonEmpty(e.data)) {
        // An unsuccessful answer without an error code leaves the line as it was.
        if (hasCode(e.data))
            showMessage(FAILED_TEXT);
        return;
    }
    // Removes the refusal left by an earlier attempt.
    showMessage("");
    Statement& s = *model->vo->statement;
    const kp::Value id = ServiceAnswer::result(e.data, "classId");
    const kp::Value name = ServiceAnswer::result(e.data, "className");
    // Only the id and the two class fields are filled in for this update.
    Student row;
    row.id = s.studentId;
    // The id may come as a number or as text: both 15 and "15" give 15, and text that does not
    // start with a number gives 0.
    row.classId = id.is_number() ? id.get<int>() : std::atoi(valueText(id).c_str());
    row.className = name.is_string() ? name.get<std::string>() : valueText(name);
    StudentData().update(row);
    s.classId = row.classId;
    s.className = row.className;
    PopupManager::showBindClassPopup();
}
