#pragma once
// The real-name screen's value object: the app state only.
#include "app/mobile/framework/model/VoBase.h"

class RealnameVo : public VoBase {};
