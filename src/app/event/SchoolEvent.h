/*
 * Defines the event types for a chosen school and for province, city and county data becoming
 * ready.
 */
#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class SchoolEvent : public TypedEvent<SchoolEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* SCHOOL_SELECTED = "schoolSelected";
    static constexpr const char* PROVINCE_DATA_READY = "provinceDataReady";
    static constexpr const char* CITY_DATA_READY = "cityDataReady";
    static constexpr const char* COUNTY_DATA_READY = "countyDataReady";
};
