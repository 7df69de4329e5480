#pragma once
#include "app/mobile/framework/model/VoBase.h"

class LoginVo : public VoBase {
};
