/*
 * Passes requests on and keeps no state of its own: the model builds the province and city lists,
 * and ServiceManager is asked for the schools.
 */
#include "app/controller/SchoolController.h"

#include "app/manager/ServiceManager.h"
#include "app/model/SchoolModel.h"

SchoolController::SchoolController(std::shared_ptr<SchoolModel> model) : ControllerBase(std::move(model)) {}

SchoolModel& SchoolController::schoolModel() const
{
    // The cast is unchecked and holds because the constructor accepts only a SchoolModel.
    return static_cast<SchoolModel&>(*model);
}

void SchoolController::setProvinceListCollection()
{
    schoolModel().setProvinceListCollection();
}

void SchoolController::setCityListCollection(int provinceId)
{
    schoolModel().setCityListCollection(provinceId);
}

void SchoolController::getSchool(int provinceId, int cityId, int countyId)
{
    ServiceManager::getSchool(provinceId, cityId, countyId);
}
