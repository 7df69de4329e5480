#pragma once
// The daily report's value object: the app state, nothing more.
#include "app/mobile/framework/model/VoBase.h"

class ReportVo : public VoBase {
};
