/*
 * Links three steps of choosing a school through events. An arriving list is copied into the
 * model's value object and then announced; a selected school is sent to the service and written to
 * the student table and the app state; the service's reply, or a transport fault, closes the
 * loading indicator. The local writes do not wait for that reply, so the choice is kept on the
 * device even when the call fails.
 */
#include "app/controller/SchoolSecondaryListController.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/data/StudentData.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/SchoolEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/SchoolSecondaryListModel.h"
#include "app/model/Statement.h"
#include "app/model/vo/SchoolSecondaryListVo.h"
#include "app/util/SchoolRecord.h"
#include "app/util/ServiceAnswer.h"

namespace {
constexpr const char* SET_SCHOOL_INFO = "Student.set_school_info";
}

SchoolSecondaryListController::SchoolSecondaryListController(std::shared_ptr<SchoolSecondaryListModel> model_)
    : ControllerBase(std::move(model_))
{
    messager->addEventListener(ServiceEvent::GET_SCHOOL_COMPLETE, this, [this](AppEvent& e) { schoolsArrived(e.data); });
    messager->addEventListener(SchoolEvent::SCHOOL_SELECTED, this, [this](AppEvent& e) { recordSchool(e.data); });
    // Closes the indicator whatever the answer says; its content is not looked at.
    messager->addEventListener(ServiceEvent::SET_SCHOOL_INFO_COMPLETE, this, [](AppEvent&) { Expand::LoadingClose(); });
    // A call that fails in transport brings no answer: the indicator must not
    // stay, and the pupil learns that the service has not got the school.
    messager->addEventListener(ServiceManager::SERVICE_FAULT, this, [](AppEvent& e) {
        // Faults of other calls reach this listener too, so the method name decides whether the
        // indicator and the popup concern it.
        if (e.data.is_object() && e.data.value("method", "") == SET_SCHOOL_INFO) {
            Expand::LoadingClose();
            PopupManager::showNetworkPopup();
        }
    });
}

SchoolSecondaryListController::~SchoolSecondaryListController()
{
    // The listeners capture this, so they must be gone before the object is.
    messager->removeListenersOf(this);
}

void SchoolSecondaryListController::schoolsArrived(const kp::Value& answer)
{
    // A failed or empty answer leaves the previous list in place and announces nothing.
    if (!ServiceAnswer::succeededNonEmpty(answer))
        return;
    kp::Value list = kp::Value::array();
    for (const auto& row : ServiceAnswer::rows(answer.contains("results") ? answer["results"] : kp::Value()))
        list.push_back(SchoolRecord::copy(row));
    // Stored before the event below, so whoever handles the event finds the new list.
    static_cast<SchoolSecondaryListVo&>(*model->vo).listCollection = std::move(list);
    messager->dispatchEvent(MsgBoxEvent(MsgBoxEvent::GET_SCHOOL_SUCCESS));
}

void SchoolSecondaryListController::recordSchool(const kp::Value& record)
{
    Statement& statement = *model->vo->statement;
    const int schoolId = SchoolRecord::intOf(record, "id");
    const std::string schoolName = SchoolRecord::textOf(record, "name");
    if (Network::isConnected())
        Expand::Loading(LOADING_TEXT);
    ServiceManager::setSchoolInfo(statement.studentId, SchoolRecord::intOf(record, "provinceId"),
        SchoolRecord::intOf(record, "cityId"), SchoolRecord::intOf(record, "countyId"), schoolId, schoolName);

    // Only the school fields and the id are filled in, so the record carries no other data of the
    // pupil.
    Student student;
    student.schoolId = schoolId;
    student.schoolName = schoolName;
    StudentData data;
    if (statement.studentId > 0) {
        student.id = statement.studentId;
        data.update(student);
    } else {
        // Row 0 holds the choice made before sign-in. The first choice inserts it and a second one
        // updates it, so there is no duplicate.
        student.id = 0;
        if (data.getSingle(0))
            data.update(student);
        else
            data.add(student);
    }
    statement.schoolId = schoolId;
    statement.schoolName = schoolName;
}
