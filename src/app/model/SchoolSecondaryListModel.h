#pragma once
// The school list screen's model: its value object holds the records shown.
#include "app/mobile/framework/model/ModelBase.h"

class SchoolSecondaryListModel : public ModelBase {
public:
    SchoolSecondaryListModel();
};
