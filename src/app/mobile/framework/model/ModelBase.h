#pragma once
// Base of every screen's model: holds the screen's value object, set by the
// model's constructor.
#include "app/mobile/framework/model/VoBase.h"

#include <memory>

class ModelBase {
public:
    virtual ~ModelBase() = default;
    std::shared_ptr<VoBase> vo;
};
