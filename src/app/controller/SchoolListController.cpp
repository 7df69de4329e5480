/*
 * Passes requests on, one step further down than the province screen: the model builds the city
 * and county lists, and ServiceManager is asked for the schools.
 */
#include "app/controller/SchoolListController.h"

#include "app/manager/ServiceManager.h"
#include "app/model/SchoolListModel.h"

SchoolListController::SchoolListController(std::shared_ptr<SchoolListModel> model) : ControllerBase(std::move(model)) {}

SchoolListModel& SchoolListController::schoolListModel() const
{
    // Unchecked; it relies on the constructor accepting only a SchoolListModel.
    return static_cast<SchoolListModel&>(*model);
}

void SchoolListController::setCityListCollection(int provinceId)
{
    schoolListModel().setCityListCollection(provinceId);
}

void SchoolListController::setCountyListCollection(int cityId)
{
    schoolListModel().setCountyListCollection(cityId);
}

void SchoolListController::getSchool(int provinceId, int cityId, int countyId)
{
    ServiceManager::getSchool(provinceId, cityId, countyId);
}
