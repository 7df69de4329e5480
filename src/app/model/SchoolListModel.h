#pragma once
// The cities of a province and the counties of a city from the service,
// announced as "cityDataReady" and "countyDataReady" with the rows in use.
#include "app/mobile/framework/model/ModelBase.h"

class SchoolListModel : public ModelBase {
public:
    SchoolListModel();
    ~SchoolListModel() override;

    void setCityListCollection(int provinceId);
    void setCountyListCollection(int cityId);
    void removeEventListeners();
};
