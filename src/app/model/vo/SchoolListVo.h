#pragma once
// The city and county screen keeps nothing of its own beside the app state.
#include "app/mobile/framework/model/VoBase.h"

class SchoolListVo : public VoBase {};
