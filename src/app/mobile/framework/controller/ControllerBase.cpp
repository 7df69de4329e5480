#include "app/mobile/framework/controller/ControllerBase.h"

#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/model/ModelBase.h"

ControllerBase::ControllerBase(std::shared_ptr<ModelBase> model_)
    : model(std::move(model_)), messager(&Messager::getInstance())
{
}

// Listeners registered with this controller as owner go with it.
ControllerBase::~ControllerBase()
{
    messager->removeListenersOf(this);
}
