#pragma once
// Provinces and the cities of a province from the service, announced on the bus
// as "provinceDataReady" and "cityDataReady" with the rows in use.
#include "app/mobile/framework/model/ModelBase.h"

class SchoolModel : public ModelBase {
public:
    SchoolModel();
    ~SchoolModel() override;

    void setProvinceListCollection();
    void setCityListCollection(int provinceId);
    void removeEventListeners();
};
