#pragma once
// The course list's value: the current unit's courses {id, name, page, progress}
// (progress 0 to 100 from the course log), then its cartoon rows.
#include "app/mobile/framework/model/VoBase.h"
#include "platform/runtime/Value.h"

class CourseVo : public VoBase {
public:
    kp::Value listCollection = kp::Value::array();
};
