#pragma once
// An answer of the device-services extension, dispatched on the
// ExpandFlexExtension instance; its type is the status code. data holds the
// status level (for a dialog's answer: the number of that dialog).
#include "platform/display/Event.h"

class ExpandEvent : public kp::Event {
public:
    static constexpr const char* AlertEventConfirm = "AlertEventConfirm";
    static constexpr const char* AlertEventCancel = "AlertEventCancel";

    ExpandEvent(const std::string& type, const std::string& level) : kp::Event(type, false, level) {}

    std::string level() const { return data().is_string() ? data().get<std::string>() : std::string(); }
};
