/*
 * Moves the type and payload into the event; dispatch state starts unset.
 */
#include "platform/display/Event.h"

namespace kp {

Event::Event(std::string type, bool bubbles, Value data)
    : type_(std::move(type)), bubbles_(bubbles), data_(std::move(data))
{
}

} // namespace kp
