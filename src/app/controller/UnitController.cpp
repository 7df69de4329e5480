/*
 * Passes the two list requests on to the unit model.
 */
#include "app/controller/UnitController.h"

#include "app/model/UnitModel.h"

// Bases are initialised before members, so the base gets its copy before model is moved from.
UnitController::UnitController(std::shared_ptr<UnitModel> model) : SyncController(model), unitModel_(std::move(model))
{
}

void UnitController::setListCollection()
{
    unitModel_->setListCollection();
}

void UnitController::setCourseListCollection()
{
    unitModel_->setCourseListCollection();
}
