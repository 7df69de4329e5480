/*
 * An empty layer over ControllerBase: it inherits the constructors and adds no state.
 */
#pragma once
#include "app/mobile/framework/controller/ControllerBase.h"

class PolicyController : public ControllerBase {
public:
    using ControllerBase::ControllerBase;
};
