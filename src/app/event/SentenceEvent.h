/*
 * Defines the event types of the sentence screen: selection, playback, recording and scoring.
 */
#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class SentenceEvent : public TypedEvent<SentenceEvent> {
public:
    using TypedEvent::TypedEvent;
    // The index is the position in the list, not the sentence id.
    static constexpr const char* SENTENCE_ITEM_SELECTED = "sentenceItemSelected"; // data: row index
    static constexpr const char* ORIGINAL_PLAY = "originalPlay";                  // data: row index
    static constexpr const char* ORIGINAL_COMPLETE = "originalComplete";
    static constexpr const char* RECORD_COMPLETE = "recordComplete";
    // The score travels with the event, unlike the completion types above.
    static constexpr const char* PARSE_COMPLETE = "parseComplete"; // data: score 0..100
};
