#pragma once
// The school search's controller: asks the service for one page of schools by
// name and keeps the records of each successful answer, every one stamped with
// the answer's page number.
#include "app/mobile/framework/controller/ControllerBase.h"
#include "platform/runtime/Value.h"

#include <string>

class SearchSchoolModel;

class SearchSchoolController : public ControllerBase {
public:
    static constexpr const char* LOADING_TEXT = "正在请求服务器";

    explicit SearchSchoolController(std::shared_ptr<SearchSchoolModel> model);
    ~SearchSchoolController() override;

    void searchSchool(const std::string& text, int page);
    void setProvinceListCollection();

private:
    void answered(const kp::Value& answer);
};
