#pragma once
// Gives an event class its own clone(); each event class derives from TypedEvent<Self>.
#include "app/mobile/framework/event/AppEvent.h"

template <class Derived>
class TypedEvent : public AppEvent {
public:
    using AppEvent::AppEvent;
    std::unique_ptr<AppEvent> clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};
