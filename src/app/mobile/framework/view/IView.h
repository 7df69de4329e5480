#pragma once
// The screen contract: update after it is shown, clean after it is left.
#include "platform/runtime/Value.h"

class IView {
public:
    virtual ~IView() = default;
    virtual void clean() = 0;
    virtual void update(const kp::Value& data = kp::Value()) = 0;
    virtual void dispose() = 0;
};
