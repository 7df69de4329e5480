/*
 * Model that holds a new RealnameVo as its value object.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/RealnameVo.h"

class RealnameModel : public ModelBase {
public:
    RealnameModel() { vo = std::make_shared<RealnameVo>(); }
};
