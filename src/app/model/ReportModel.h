#pragma once
// The daily report's model: holds its ReportVo.
#include "app/mobile/framework/model/ModelBase.h"

class ReportModel : public ModelBase {
public:
    ReportModel();
};
