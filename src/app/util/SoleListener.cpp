/*
 * Registers a listener on the shared bus unless the type already has one, whoever owns it.
 */
#include "app/util/SoleListener.h"

bool SoleListener::add(const std::string& type, const void* owner, Messager::Listener listener)
{
    Messager& bus = Messager::getInstance();
    if (bus.hasEventListener(type))
        return false;
    bus.addEventListener(type, owner, std::move(listener));
    return true;
}
