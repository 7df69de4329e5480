#pragma once
// The profile screen's value object: the app state is all it holds.
#include "app/mobile/framework/model/VoBase.h"

class ProfileVo : public VoBase {
};
