/*
 * Gives the model base a ClassVo as its value object.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/ClassVo.h"

class ClassModel : public ModelBase {
public:
    ClassModel() { vo = std::make_shared<ClassVo>(); }
};
