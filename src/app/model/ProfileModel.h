/*
 * Adds only a constructor to ModelBase; the value object is chosen in the source file.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"

class ProfileModel : public ModelBase {
public:
    ProfileModel();
};
