/*
 * Fills the base's value object with a new RegisterVo.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/RegisterVo.h"

class RegisterModel : public ModelBase {
public:
    RegisterModel() { vo = std::make_shared<RegisterVo>(); }
};
