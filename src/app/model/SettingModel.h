#pragma once
// The settings screen's model: the book shelf's value object, of which the screen
// reads only the app state.
#include "app/mobile/framework/model/ModelBase.h"

class SettingModel : public ModelBase {
public:
    SettingModel();
};
