#pragma once
// The province and city screen keeps nothing of its own beside the app state.
#include "app/mobile/framework/model/VoBase.h"

class SchoolVo : public VoBase {};
