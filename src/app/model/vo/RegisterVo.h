#pragma once
#include "app/mobile/framework/model/VoBase.h"

class RegisterVo : public VoBase {
};
