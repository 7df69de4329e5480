/*
 * Runs a school search from request to stored result. searchSchool shows the loading indicator
 * when there is a network and asks for a page; the answer arrives as an event, closes the
 * indicator and, if it holds schools, replaces the list in the model's value object before success
 * is announced. A transport fault takes the other way out and only closes the indicator.
 */
#include "app/controller/SearchSchoolController.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/SearchSchoolModel.h"
#include "app/model/vo/SearchSchoolVo.h"
#include "app/util/SchoolRecord.h"
#include "app/util/ServiceAnswer.h"

SearchSchoolController::SearchSchoolController(std::shared_ptr<SearchSchoolModel> model_)
    : ControllerBase(std::move(model_))
{
    messager->addEventListener(ServiceEvent::SEARCH_SCHOOL_COMPLETE, this, [this](AppEvent& e) { answered(e.data); });
    // A search that fails in transport brings no answer: the indicator must not stay.
    messager->addEventListener(ServiceManager::SERVICE_FAULT, this, [](AppEvent& e) {
        // Other calls report their faults through the same event, so only the search's own method
        // name counts.
        if (e.data.is_object() && e.data.value("method", "") == "Student.get_school_auto")
            Expand::LoadingClose();
    });
}

SearchSchoolController::~SearchSchoolController()
{
    // Both listeners are registered under this object, and one of them captures it, so they must
    // not outlive it.
    messager->removeListenersOf(this);
}

void SearchSchoolController::searchSchool(const std::string& text, int page)
{
    if (Network::isConnected())
        Expand::Loading(LOADING_TEXT);
    ServiceManager::getSearchSchool(text, page);
}

void SearchSchoolController::setProvinceListCollection()
{
    static_cast<SearchSchoolModel&>(*model).setProvinceListCollection();
}

void SearchSchoolController::answered(const kp::Value& answer)
{
    // Comes before the success test, so a failed or empty answer closes the indicator too.
    Expand::LoadingClose();
    if (!ServiceAnswer::succeededNonEmpty(answer))
        return;
    const kp::Value page = ServiceAnswer::result(answer, "page");
    kp::Value list = kp::Value::array();
    for (const auto& row : ServiceAnswer::rows(ServiceAnswer::result(answer, "values"))) {
        kp::Value record = SchoolRecord::copy(row);
        // The page belongs to the answer, not to a row, so it is copied into each record.
        record["page"] = page;
        list.push_back(std::move(record));
    }
    // The list is replaced, not extended: after page 2 arrives, the records of page 1 are no
    // longer in it.
    static_cast<SearchSchoolVo&>(*model->vo).listCollection = std::move(list);
    messager->dispatchEvent(MsgBoxEvent(MsgBoxEvent::SEARCH_SCHOOL_SUCCESS));
}
