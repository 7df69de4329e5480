#pragma once
// The province and city screen's controller.
#include "app/mobile/framework/controller/ControllerBase.h"

class SchoolModel;

class SchoolController : public ControllerBase {
public:
    explicit SchoolController(std::shared_ptr<SchoolModel> model);

    void setProvinceListCollection();
    void setCityListCollection(int provinceId);
    // The schools of a county, or of a whole city with countyId 0.
    void getSchool(int provinceId, int cityId, int countyId = 0);
    SchoolModel& schoolModel() const;
};
