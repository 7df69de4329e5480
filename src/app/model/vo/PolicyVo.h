#pragma once
#include "app/mobile/framework/model/VoBase.h"

class PolicyVo : public VoBase {
};
