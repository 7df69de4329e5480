#pragma once
// Base of every event that travels on the bus: a type text and an untyped payload.
#include "platform/runtime/Value.h"

#include <memory>
#include <string>

class AppEvent {
public:
    explicit AppEvent(std::string type, kp::Value data = kp::Value(), bool bubbles = false,
                      bool cancelable = false)
        : type(std::move(type)), data(std::move(data)), bubbles(bubbles), cancelable(cancelable)
    {
    }
    virtual ~AppEvent() = default;
    AppEvent(const AppEvent&) = default;
    AppEvent& operator=(const AppEvent&) = default;

    // A copy of the same class with the same type, data and flags.
    virtual std::unique_ptr<AppEvent> clone() const { return std::make_unique<AppEvent>(*this); }

    std::string type;
    kp::Value data;
    bool bubbles = false;
    bool cancelable = false;
};
