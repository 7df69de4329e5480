#pragma once
// The sentence screen's values: the app state and the rows of the current course.
#include "app/mobile/framework/model/VoBase.h"
#include "platform/runtime/Value.h"

class SentenceVo : public VoBase {
public:
    kp::Value listCollection = kp::Value::array();
};
