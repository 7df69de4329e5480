/*
 * Declares the way to the city and county lists of a SchoolListModel, and the request for an
 * area's schools.
 */
#pragma once
// The city and county screen's controller.
#include "app/mobile/framework/controller/ControllerBase.h"

class SchoolListModel;

class SchoolListController : public ControllerBase {
public:
    explicit SchoolListController(std::shared_ptr<SchoolListModel> model);

    void setCityListCollection(int provinceId);
    void setCountyListCollection(int cityId);
    // A countyId of 0, the default, stands for the whole city.
    void getSchool(int provinceId, int cityId, int countyId = 0);
    SchoolListModel& schoolListModel() const;
};
