/*
 * Names the event types under which remote answers are announced, so a listener picks its request
 * by type and then reads the outcome from the answer object.
 */
#pragma once
// One remote answer on the bus; data is the answer object (err_no, err_msg, results).
#include "app/mobile/framework/event/TypedEvent.h"

// Types are told apart by their strings, so each must stay unique among all events on the bus, not
// just within this class.
class ServiceEvent : public TypedEvent<ServiceEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* GET_VERSION_COMPLETE = "getVersionComplete";
    static constexpr const char* CHECK_VERSION_DONE = "checkVersionDone";
    static constexpr const char* DATA_READY = "dataReady";
    static constexpr const char* LOGIN_COMPLETE = "loginComplete";
    static constexpr const char* REGISTER_COMPLETE = "registerComplete";
    // The value says "reset" where the identifier says SET; listeners match on the value.
    static constexpr const char* SET_NICKNAME_COMPLETE = "resetNicknameComplete";
    static constexpr const char* RESET_PASSWORD_COMPLETE = "resetPasswordComplete";
    static constexpr const char* BIND_GRADE_COMPLETE = "bindGradeComplete";
    static constexpr const char* BIND_CLASS_COMPLETE = "bindClassComplete";
    static constexpr const char* GET_PROVINCE_COMPLETE = "getProvinceComplete";
    static constexpr const char* GET_CITY_COMPLETE = "getCityComplete";
    static constexpr const char* GET_COUNTY_COMPLETE = "getCountyComplete";
    static constexpr const char* GET_SCHOOL_COMPLETE = "getSchoolComplete";
    static constexpr const char* SEARCH_SCHOOL_COMPLETE = "searchSchoolComplete";
    static constexpr const char* SET_SCHOOL_INFO_COMPLETE = "setSchoolInfoComplete";
    static constexpr const char* SET_BOOKID_COMPLETE = "setBookIdComplete";
    // Distinct from MsgBoxEvent::DOWN_LOAD_SUCCESS, whose value is "downLoadSuccess".
    static constexpr const char* DOWNLOAD_COMPLETE = "downloadComplete";
    static constexpr const char* SYNCHRONIZE_COMPLETE = "synchronizeComplete";
    // A type of its own: a listener for SYNCHRONIZE_COMPLETE does not receive it.
    static constexpr const char* SYNCHRONIZE_UP_COMPLETE = "synchronizeUpComplete";
};
