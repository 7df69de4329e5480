#pragma once
// The settings screen's model: its value object gives the app state, which is
// all the screen reads.
#include "app/mobile/framework/model/ModelBase.h"

class SettingModel : public ModelBase {
public:
    SettingModel();
};
