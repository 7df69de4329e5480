#pragma once
// area: provinces, cities and counties, read only.
#include "app/mobile/framework/data/DataBase.h"

class SchoolData : public DataBase {
public:
    // Provinces and cities in use (level 1 or 2, status 1), every column, stored order.
    kp::Value getProCityList() const;
};
