/*
 * Relays the service's provinces and cities as bus events, without storing them in the value
 * object. Each setter registers its listener and then sends the request, in that order. The rows
 * reach their users only through the events, so these must be listening before the answer comes.
 */
#include "app/model/SchoolModel.h"

#include "app/event/SchoolEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/model/vo/SchoolVo.h"
#include "app/util/SchoolRecord.h"
#include "app/util/SoleListener.h"

SchoolModel::SchoolModel()
{
    vo = std::make_shared<SchoolVo>();
}

SchoolModel::~SchoolModel()
{
    // Removes what is registered under this model, including listeners that removeEventListeners()
    // was not called for.
    Messager::getInstance().removeListenersOf(this);
}

void SchoolModel::setProvinceListCollection()
{
    SoleListener::add(ServiceEvent::GET_PROVINCE_COMPLETE, this, [](AppEvent& e) {
        Messager::getInstance().dispatchEvent(
            SchoolEvent(SchoolEvent::PROVINCE_DATA_READY, SchoolRecord::areasInUse(e.data)));
    });
    ServiceManager::getProvince();
}

void SchoolModel::setCityListCollection(int provinceId)
{
    // SchoolListModel announces cities with the same event type, so a change to this payload
    // concerns the receivers of both.
    SoleListener::add(ServiceEvent::GET_CITY_COMPLETE, this, [](AppEvent& e) {
        Messager::getInstance().dispatchEvent(SchoolEvent(SchoolEvent::CITY_DATA_READY, SchoolRecord::areasInUse(e.data)));
    });
    ServiceManager::getCity(provinceId);
}

void SchoolModel::removeEventListeners()
{
    Messager& bus = Messager::getInstance();
    bus.removeEventListener(ServiceEvent::GET_PROVINCE_COMPLETE, this);
    bus.removeEventListener(ServiceEvent::GET_CITY_COMPLETE, this);
}
