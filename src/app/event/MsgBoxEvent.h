#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class MsgBoxEvent : public TypedEvent<MsgBoxEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* SYNC_QUIT_ID = "syncQuitId";
    static constexpr const char* SEARCH_SCHOOL_SUCCESS = "searchSchoolSuccess";
    static constexpr const char* GET_SCHOOL_SUCCESS = "getSchoolSuccess";
    // Must differ from every other type on the bus (not "downloadComplete").
    static constexpr const char* DOWN_LOAD_SUCCESS = "downLoadSuccess";
};
