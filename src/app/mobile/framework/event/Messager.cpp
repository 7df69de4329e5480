/*
 * Keeps shared listener entries in a map by event type and calls them synchronously. Removal both
 * takes an entry out of the map and marks it, because a running dispatch works on its own list of
 * the same entries. The map has no lock, so calls must not overlap across threads.
 */
#include "app/mobile/framework/event/Messager.h"

#include <stdexcept>

namespace {
bool constructingInstance = false;
}

Messager& Messager::getInstance()
{
    // The static's initialiser runs once, and the flag is true only around that construction,
    // which is how the public constructor tells it from others.
    static Messager* instance = [] {
        constructingInstance = true;
        auto* m = new Messager(); // lives for the whole process, as listeners do
        constructingInstance = false;
        return m;
    }();
    return *instance;
}

Messager::Messager()
{
    if (!constructingInstance)
        throw std::logic_error("Messager是单例，请使用Messager.getInstance()方法获取实例！");
}

Messager::Id Messager::addEventListener(const std::string& type, Listener listener)
{
    Id id = nextId_++;
    // Read before std::move(listener) below, as a moved-from function no longer reliably reports
    // its type.
    const std::type_index fnType(listener.target_type());
    listeners_[type].push_back(std::make_shared<Entry>(Entry{id, nullptr, std::move(listener), fnType}));
    return id;
}

// A lambda's closure type names its expression; plain functions share one type,
// so they are told apart by their address.
bool Messager::sameFunction(const Entry& e, const Listener& fn)
{
    using Plain = void (*)(AppEvent&);
    if (e.fnType != std::type_index(fn.target_type()))
        return false;
    const Plain* mine = e.fn.target<Plain>();
    const Plain* theirs = fn.target<Plain>();
    // For closures the equal type is enough, so captures are not compared: the same lambda added
    // again with other captures counts as the same function.
    return !mine || !theirs || *mine == *theirs;
}

Messager::Id Messager::addEventListener(const std::string& type, const void* owner, Listener listener)
{
    Entries& list = listeners_[type];
    // A null owner matches nothing, so each such call adds a new entry.
    for (auto& e : list)
        if (owner != nullptr && e->owner == owner && sameFunction(*e, listener))
            return e->id;
    Id id = nextId_++;
    const std::type_index fnType(listener.target_type());
    list.push_back(std::make_shared<Entry>(Entry{id, owner, std::move(listener), fnType}));
    return id;
}

void Messager::eraseIf(const std::string& type, const std::function<bool(const Entry&)>& match)
{
    auto it = listeners_.find(type);
    if (it == listeners_.end())
        return;
    Entries& list = it->second;
    for (auto e = list.begin(); e != list.end();) {
        if (match(**e)) {
            (*e)->removed = true; // a dispatch holding a copy skips it
            e = list.erase(e);
        } else {
            ++e;
        }
    }
    // An emptied type leaves the map, which invalidates iterators to it; callers must not be
    // iterating listeners_ at that point.
    if (list.empty())
        listeners_.erase(it);
}

void Messager::removeEventListener(const std::string& type, Id id)
{
    eraseIf(type, [id](const Entry& e) { return e.id == id; });
}

void Messager::removeEventListener(const std::string& type, const void* owner)
{
    if (owner == nullptr)
        return;
    eraseIf(type, [owner](const Entry& e) { return e.owner == owner; });
}

void Messager::removeListenersOf(const void* owner)
{
    if (owner == nullptr)
        return;
    // The type names are copied first because removing an owner's last listener can erase the map
    // node a direct loop would stand on.
    std::vector<std::string> types;
    for (auto& [type, list] : listeners_)
        types.push_back(type);
    for (auto& type : types)
        removeEventListener(type, owner);
}

void Messager::dispatchEvent(AppEvent& event)
{
    auto it = listeners_.find(event.type);
    if (it == listeners_.end())
        return;
    // Copies the pointers, not the entries, so the removed mark stays visible and a listener that
    // removes itself stays alive until its call returns.
    Entries snapshot = it->second; // listeners may change the list while we run
    for (auto& e : snapshot)
        if (!e->removed)
            e->fn(event);
}

bool Messager::hasEventListener(const std::string& type) const
{
    auto it = listeners_.find(type);
    return it != listeners_.end() && !it->second.empty();
}

void Messager::removeAllListeners()
{
    // Marking comes before clearing so that a dispatch under way runs no further listener.
    for (auto& [type, list] : listeners_)
        for (auto& e : list)
            e->removed = true;
    listeners_.clear();
}
