#pragma once
// Base of every screen's controller: holds the model and the bus. Subclasses register
// their bus listeners in their constructors.
#include "app/mobile/framework/controller/IController.h"

#include <memory>

class Messager;
class ModelBase;

class ControllerBase : public IController {
public:
    explicit ControllerBase(std::shared_ptr<ModelBase> model);
    ~ControllerBase() override;
    void dispose() override {}

    std::shared_ptr<ModelBase> model;
    Messager* messager;
};
