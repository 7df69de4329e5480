#pragma once
#include "platform/runtime/Value.h"

class IEntity {
public:
    virtual ~IEntity() = default;
    // A record of the entity's public fields by name, in field order.
    virtual kp::Value toObject() const = 0;
};
