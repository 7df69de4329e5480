#pragma once
// Closures addressed by the handle add() returns. Handles are unique across all
// lists of the process, so an owner of several lists can remove by handle alone.
// notify runs them in the order they were added; one may remove itself or
// another during a notify.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace kp {

inline std::uint64_t nextListenerId()
{
    static std::uint64_t next = 1; // one thread: the app's
    return next++;
}

template <class... Args>
class ListenerList {
public:
    using Id = std::uint64_t;
    using Fn = std::function<void(Args...)>;

    Id add(Fn fn)
    {
        Id id = nextListenerId();
        fns_[id] = std::move(fn);
        return id;
    }
    bool remove(Id id) { return fns_.erase(id) != 0; }
    bool contains(Id id) const { return fns_.count(id) != 0; }
    bool empty() const { return fns_.empty(); }
    void clear() { fns_.clear(); }

    void notify(Args... args)
    {
        std::vector<Id> ids;
        ids.reserve(fns_.size());
        for (auto& entry : fns_)
            ids.push_back(entry.first);
        for (Id id : ids) {
            auto it = fns_.find(id);
            if (it == fns_.end())
                continue;
            Fn fn = it->second; // keeps the closure alive if it removes itself
            fn(args...);
        }
    }

private:
    std::map<Id, Fn> fns_;
};

} // namespace kp
