/*
 * Stores listeners per event type and runs them on an event's target and, if the event bubbles, up
 * the parent chain. Entries are shared between the live list and the snapshot that a dispatch
 * walks, so clearing an entry's active flag also reaches a dispatch already under way.
 * dispatchEvent() sets the target and retains the objects it will visit; invokeListeners() then
 * sets the current target on each object and calls the functions.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace kp {

EventDispatcher::Id EventDispatcher::nextId()
{
    // One counter serves all dispatchers, so a handle from one does not match an entry in another.
    static Id next = 1;
    return next++;
}

EventDispatcher::Id EventDispatcher::addEventListener(const std::string& type, Listener fn)
{
    return addEventListener(type, nullptr, std::move(fn));
}

EventDispatcher::Id EventDispatcher::addEventListener(const std::string& type, const void* owner,
                                                      Listener fn)
{
    EntryList& list = listeners_[type];
    // A null owner skips the search, so a function added twice without an owner is held twice and
    // runs twice.
    if (owner) {
        for (auto& e : list) {
            if (e->owner == owner && e->active) {
                // Running snapshots share this entry, so a dispatch that has not reached it yet
                // calls the new function.
                e->fn = std::move(fn);
                return e->id;
            }
        }
    }
    auto entry = std::make_shared<Entry>(Entry{nextId(), owner, std::move(fn)});
    list.push_back(entry);
    return entry->id;
}

namespace {
// Flags the matching entries before erasing them: erasing shortens only the live list, while a
// snapshot still holds the entries and can tell only by the flag that they are gone.
template <class Pred, class List> void deactivate(List& list, Pred pred)
{
    for (auto& e : list)
        if (pred(*e))
            e->active = false;
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& e) { return !e->active; }), list.end());
}
} // namespace

void EventDispatcher::removeEventListener(const std::string& type, Id id)
{
    auto it = listeners_.find(type);
    if (it != listeners_.end())
        deactivate(it->second, [id](const Entry& e) { return e.id == id; });
}

void EventDispatcher::removeEventListener(const std::string& type, const void* owner)
{
    auto it = listeners_.find(type);
    if (it != listeners_.end() && owner)
        deactivate(it->second, [owner](const Entry& e) { return e.owner == owner; });
}

void EventDispatcher::removeEventListeners(const void* owner)
{
    if (!owner)
        return;
    for (auto& [type, list] : listeners_)
        deactivate(list, [owner](const Entry& e) { return e.owner == owner; });
}

void EventDispatcher::removeEventListenersOfType(const std::string& type)
{
    auto it = listeners_.find(type);
    if (it != listeners_.end())
        deactivate(it->second, [](const Entry&) { return true; });
}

void EventDispatcher::removeEventListeners()
{
    for (auto& [type, list] : listeners_)
        deactivate(list, [](const Entry&) { return true; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::hasEventListener(const std::string& type, const void* owner) const
{
    auto it = listeners_.find(type);
    if (it == listeners_.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [owner](auto& e) { return e->owner == owner; });
}

void EventDispatcher::invokeListeners(Event& event)
{
    auto it = listeners_.find(event.type());
    if (it == listeners_.end() || it->second.empty())
        return;
    event.currentTarget_ = this;
    EntryList snapshot = it->second; // listeners may change the list
    for (auto& e : snapshot) {
        if (!e->active)
            continue;
        Listener fn = e->fn; // the listener may replace or remove itself
        fn(event);
        if (event.isImmediatePropagationStopped())
            break;
    }
}

void EventDispatcher::dispatchEvent(Event& event)
{
    EventDispatcher* previousTarget = event.target_;
    event.target_ = this;
    event.stopsPropagation_ = event.stopsImmediatePropagation_ = false;
    if (!event.bubbles()) {
        auto keep = retainForDispatch();
        invokeListeners(event);
    } else {
        // Both vectors are filled before any listener runs, so a listener that reparents an object
        // does not change the path, and one that drops the last outside reference does not destroy
        // a retained object still to be visited.
        std::vector<EventDispatcher*> chain;
        std::vector<std::shared_ptr<const void>> keep;
        for (EventDispatcher* d = this; d; d = d->bubbleParent()) {
            chain.push_back(d);
            keep.push_back(d->retainForDispatch());
        }
        for (EventDispatcher* d : chain) {
            d->invokeListeners(event);
            if (event.isPropagationStopped())
                break;
        }
    }
    event.currentTarget_ = nullptr;
    // A listener may dispatch the event it received from another object; the outer target is put
    // back so that the remaining outer listeners see it again. If the target was null on entry,
    // this dispatcher stays as the target after the call.
    if (previousTarget)
        event.target_ = previousTarget;
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles, Value data)
{
    Event e(type, bubbles, std::move(data));
    dispatchEvent(e);
}

} // namespace kp
