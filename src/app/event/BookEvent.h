/*
 * Defines the event type sent when a book item is selected.
 */
#pragma once
#include "app/mobile/framework/event/TypedEvent.h"

class BookEvent : public TypedEvent<BookEvent> {
public:
    using TypedEvent::TypedEvent;
    static constexpr const char* BOOK_ITEM_SELECTED = "bookItemSelected";
};
