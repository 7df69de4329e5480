/*
 * Adds nothing to ControllerBase but a distinct type, with the base constructors inherited.
 */
#pragma once
#include "app/mobile/framework/controller/ControllerBase.h"

class ProblemController : public ControllerBase {
public:
    using ControllerBase::ControllerBase;
};
