/*
 * Supplies a PolicyVo as the model's value object at construction.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/PolicyVo.h"

class PolicyModel : public ModelBase {
public:
    PolicyModel() { vo = std::make_shared<PolicyVo>(); }
};
