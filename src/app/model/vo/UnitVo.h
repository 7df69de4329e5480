#pragma once
// The unit map's value: the book's units and the rows of the open unit.
#include "app/mobile/framework/model/VoBase.h"
#include "platform/runtime/Value.h"

class UnitVo : public VoBase {
public:
    kp::Value listCollection = kp::Value::array();       // {id, name} (+ accessory, indexId)
    kp::Value courseListCollection = kp::Value::array(); // {id, name, page} then {name "Video", videoUrl}
};
