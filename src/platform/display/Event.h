#pragma once
// A display or bus event: a type text, whether it bubbles, an untyped payload,
// and during dispatch its target and the object whose listener runs.
#include "platform/runtime/Value.h"

#include <string>

namespace kp {

class EventDispatcher;

class Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* CHANGE = "change";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* RESIZE = "resize";

    explicit Event(std::string type, bool bubbles = false, Value data = nullptr);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const Value& data() const { return data_; }
    Value& data() { return data_; }
    void setData(Value v) { data_ = std::move(v); }

    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // Typed access, e.g. event.currentTargetAs<DisplayObject>().
    template <class T> T* targetAs() const { return dynamic_cast<T*>(target_); }
    template <class T> T* currentTargetAs() const { return dynamic_cast<T*>(currentTarget_); }

    // Stops after the listeners of the current object have run.
    void stopPropagation() { stopsPropagation_ = true; }
    // Stops at once, even for the remaining listeners of the current object.
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediatePropagation_ = true; }
    bool isPropagationStopped() const { return stopsPropagation_; }
    bool isImmediatePropagationStopped() const { return stopsImmediatePropagation_; }

private:
    friend class EventDispatcher;
    std::string type_;
    bool bubbles_;
    Value data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
};

} // namespace kp
