/*
 * Creates the ReportVo here, so the header need not include its type.
 */
#include "app/model/ReportModel.h"

#include "app/model/vo/ReportVo.h"

ReportModel::ReportModel() { vo = std::make_shared<ReportVo>(); }
