#pragma once
// The school search's value object: the records of the last successful answer
// and the province and city rows of the local area table.
#include "app/mobile/framework/model/VoBase.h"
#include "platform/runtime/Value.h"

class SearchSchoolVo : public VoBase {
public:
    kp::Value listCollection = kp::Value::array();
    kp::Value listProvinceCollection = kp::Value::array();
};
