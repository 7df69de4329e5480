#pragma once
// The class-number screen's value object: the app state only.
#include "app/mobile/framework/model/VoBase.h"

class ClassVo : public VoBase {};
