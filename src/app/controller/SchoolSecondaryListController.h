#pragma once
// The school list's controller, listening for the whole process: the schools of
// an area, the school the pupil confirmed (from the list or the search), and the
// service's answer to recording it.
//
// Recording a school: the loading indicator (with a network), "Student.set_school_info"
// with the record's own area ids, the student row (row 0 while nobody is signed
// in, inserted when missing) and the app state.
#include "app/mobile/framework/controller/ControllerBase.h"
#include "platform/runtime/Value.h"

class SchoolSecondaryListModel;

class SchoolSecondaryListController : public ControllerBase {
public:
    static constexpr const char* LOADING_TEXT = "正在请求服务器";

    explicit SchoolSecondaryListController(std::shared_ptr<SchoolSecondaryListModel> model);
    ~SchoolSecondaryListController() override;

    void recordSchool(const kp::Value& record);

private:
    void schoolsArrived(const kp::Value& answer);
};
