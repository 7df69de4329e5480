/*
 * Model that starts out with a LoginVo as its value object.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/LoginVo.h"

class LoginModel : public ModelBase {
public:
    LoginModel() { vo = std::make_shared<LoginVo>(); }
};
