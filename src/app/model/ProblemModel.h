/*
 * Puts a ProblemVo into the model base when it is constructed.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/ProblemVo.h"

class ProblemModel : public ModelBase {
public:
    ProblemModel() { vo = std::make_shared<ProblemVo>(); }
};
