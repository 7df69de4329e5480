#pragma once
// Listeners by event type, run in the order they were added. A listener is
// identified by the handle returned when it was added, or by an owner (one
// listener per owner and type). Adding or removing during a dispatch is safe:
// a listener removed meanwhile does not run, one added meanwhile runs from the
// next dispatch on. A listener on a display object should capture that object
// by raw or weak pointer: a shared_ptr to itself would keep it alive forever.
#include "platform/display/Event.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kp {

class EventDispatcher {
public:
    using Id = std::uint64_t;
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    virtual ~EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    Id addEventListener(const std::string& type, Listener fn);
    // Owner-keyed: a second add by the same owner for the same type replaces the
    // function but keeps the listener's place; it is held once.
    Id addEventListener(const std::string& type, const void* owner, Listener fn);
    void removeEventListener(const std::string& type, Id id);
    void removeEventListener(const std::string& type, const void* owner);
    void removeEventListeners(const void* owner);
    void removeEventListenersOfType(const std::string& type);
    void removeEventListeners();

    bool hasEventListener(const std::string& type) const;
    bool hasEventListener(const std::string& type, const void* owner) const;

    // Runs the listeners of the target, then, for a bubbling event, those of
    // every ancestor (the chain is taken before the first listener runs).
    virtual void dispatchEvent(Event& event);
    void dispatchEventWith(const std::string& type, bool bubbles = false, Value data = nullptr);

protected:
    // Next object on the bubbling path; display objects return their parent.
    virtual EventDispatcher* bubbleParent() const { return nullptr; }
    // Keeps the object alive while an event runs through it (display objects
    // are shared; plain dispatchers return nothing).
    virtual std::shared_ptr<const void> retainForDispatch() const { return nullptr; }
    // Runs this object's own listeners for the event.
    void invokeListeners(Event& event);
    static void setTarget(Event& event, EventDispatcher* target) { event.target_ = target; }

private:
    struct Entry {
        Id id;
        const void* owner;
        Listener fn;
        bool active = true;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;
    static Id nextId();
    std::map<std::string, EntryList, std::less<>> listeners_;
};

} // namespace kp
