/*
 * Asks the service for cities or counties and passes each answer on as a bus event. A setter first
 * registers a listener under this model and then sends the request. The answer comes back over the
 * Messager, goes through SchoolRecord::areasInUse and leaves as a SchoolEvent.
 */
#include "app/model/SchoolListModel.h"

#include "app/event/SchoolEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/model/vo/SchoolListVo.h"
#include "app/util/SchoolRecord.h"
#include "app/util/SoleListener.h"

SchoolListModel::SchoolListModel()
{
    vo = std::make_shared<SchoolListVo>();
}

SchoolListModel::~SchoolListModel()
{
    Messager::getInstance().removeListenersOf(this);
}

void SchoolListModel::setCityListCollection(int provinceId)
{
    // Registered before the request goes out, so that even an immediate answer is heard. The
    // handler captures nothing and so does not touch the model.
    SoleListener::add(ServiceEvent::GET_CITY_COMPLETE, this, [](AppEvent& e) {
        Messager::getInstance().dispatchEvent(SchoolEvent(SchoolEvent::CITY_DATA_READY, SchoolRecord::areasInUse(e.data)));
    });
    ServiceManager::getCity(provinceId);
}

void SchoolListModel::setCountyListCollection(int cityId)
{
    SoleListener::add(ServiceEvent::GET_COUNTY_COMPLETE, this, [](AppEvent& e) {
        Messager::getInstance().dispatchEvent(
            SchoolEvent(SchoolEvent::COUNTY_DATA_READY, SchoolRecord::areasInUse(e.data)));
    });
    ServiceManager::getCounty(cityId);
}

void SchoolListModel::removeEventListeners()
{
    Messager& bus = Messager::getInstance();
    // Ends the relaying of both answers while the model itself lives on.
    bus.removeEventListener(ServiceEvent::GET_CITY_COMPLETE, this);
    bus.removeEventListener(ServiceEvent::GET_COUNTY_COMPLETE, this);
}
