#pragma once
// The one process-wide event bus. Dispatch is synchronous; listeners of a type run
// in the order they were added. A listener has an identity so that adding it twice
// holds it once and removing it works: either the handle returned for a closure, or
// an owner pointer with the function (one entry per owner, type and function; the
// same lambda expression or plain function added again is the same function).
#include "app/mobile/framework/event/AppEvent.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

class Messager {
public:
    using Listener = std::function<void(AppEvent&)>;
    using Id = std::uint64_t;

    static Messager& getInstance();

    // Only getInstance() may construct; any other construction throws std::logic_error.
    Messager();
    Messager(const Messager&) = delete;
    Messager& operator=(const Messager&) = delete;

    // A closure: returns its handle, the identity for removal.
    Id addEventListener(const std::string& type, Listener listener);
    // Keyed by owner and function: the same function of the owner added again for
    // the type keeps the first entry; a different function is held as well.
    Id addEventListener(const std::string& type, const void* owner, Listener listener);

    void removeEventListener(const std::string& type, Id id);
    void removeEventListener(const std::string& type, const void* owner);
    // Every listener of the owner, of every type (an object going away).
    void removeListenersOf(const void* owner);

    // Runs the type's listeners that exist when the dispatch starts; one removed
    // meanwhile does not run, one added meanwhile waits for the next dispatch.
    void dispatchEvent(AppEvent& event);
    void dispatchEvent(AppEvent&& event) { dispatchEvent(event); }

    bool hasEventListener(const std::string& type) const;

    // Drops every listener (tests).
    void removeAllListeners();

private:
    struct Entry {
        Id id;
        const void* owner;
        Listener fn;
        std::type_index fnType;
        bool removed = false;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;
    static bool sameFunction(const Entry& e, const Listener& fn);
    void eraseIf(const std::string& type, const std::function<bool(const Entry&)>& match);

    std::map<std::string, Entries> listeners_;
    Id nextId_ = 1;
};
