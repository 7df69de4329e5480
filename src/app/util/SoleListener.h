#pragma once
// Screens that share an event type keep one handler of it active, that of the
// screen in front: a handler is added only while the bus has none for the type.
#include "app/mobile/framework/event/Messager.h"

class SoleListener {
public:
    // True when the handler was added.
    static bool add(const std::string& type, const void* owner, Messager::Listener listener);
};
