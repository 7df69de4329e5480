#pragma once
// The school list screen's value object: the school records it shows.
#include "app/mobile/framework/model/VoBase.h"
#include "platform/runtime/Value.h"

class SchoolSecondaryListVo : public VoBase {
public:
    kp::Value listCollection = kp::Value::array();
};
