/*
 * Defines the two opposite answers to whether synchronising is needed.
 */
#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class SynchronizeEvent : public TypedEvent<SynchronizeEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* NEED = "need";
    static constexpr const char* DONT_NEED = "dontNeed";
};
