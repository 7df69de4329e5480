#pragma once
// The book shelf's value: the grade groups, each {header, children}, children
// being the book objects {id, curriculumId, img, name, sequence, isSelected}.
#include "app/mobile/framework/model/VoBase.h"
#include "platform/runtime/Value.h"

class BookVo : public VoBase {
public:
    kp::Value vec = kp::Value::array();
};
