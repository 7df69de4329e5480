/*
 * Names the event type for completed initialisation, with constructors and cloning inherited
 * through TypedEvent.
 */
#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class FrameworkEvent : public TypedEvent<FrameworkEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* INIT_COMPLETE = "initComplete";
};
