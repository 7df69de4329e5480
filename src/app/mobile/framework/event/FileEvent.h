/*
 * Names the event types for unpacking an archive; TypedEvent's clone() keeps a copy a FileEvent.
 */
#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class FileEvent : public TypedEvent<FileEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* PARSE_ERROR = "parseError";       // archive unreadable
    static constexpr const char* UNZIP_COMPLETE = "unzipComplete"; // unpacked and deleted
};
