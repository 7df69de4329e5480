#pragma once
#include "app/mobile/framework/model/VoBase.h"

class ProblemVo : public VoBase {
};
