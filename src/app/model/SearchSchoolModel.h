#pragma once
// The school search's model: the local area table for the labels of the results.
#include "app/data/SchoolData.h"
#include "app/mobile/framework/model/ModelBase.h"

class SearchSchoolModel : public ModelBase {
public:
    SearchSchoolModel();
    // The provinces and cities in use, copied into the value object.
    void setProvinceListCollection();

    SchoolData schoolData;
};
