#pragma once
// The settings screen's controller: the screen makes no remote call, so it has
// nothing of its own to do.
#include "app/mobile/framework/controller/ControllerBase.h"

class SettingController : public ControllerBase {
public:
    using ControllerBase::ControllerBase;
};
