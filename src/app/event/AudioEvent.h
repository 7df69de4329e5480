/*
 * Defines the event type that tells listeners playback has finished.
 */
#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class AudioEvent : public TypedEvent<AudioEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* PLAY_COMPLETE = "playComplete";
};
