/*
 * Keeps one process-wide table of touch id to owner, and tells listeners when a touch gets its
 * first owner. A claim stays until release(), and until then other owners are refused that id.
 */
#include "platform/controls/ExclusiveTouch.h"

#include <map>

namespace kp {

namespace {
struct State {
    std::map<int, const DisplayObject*> claims;
    std::map<ExclusiveTouch::Id, std::function<void(int, const DisplayObject*)>> listeners;
    ExclusiveTouch::Id next = 1;
};
State& state()
{
    static State s;
    return s;
}
} // namespace

bool ExclusiveTouch::claim(int touchId, const DisplayObject* owner)
{
    auto& s = state();
    auto it = s.claims.find(touchId);
    // A repeated claim by the holder returns true without telling the listeners again.
    if (it != s.claims.end())
        return it->second == owner;
    // Stored before the listeners run, so claimedBy() already names the new owner inside them.
    s.claims[touchId] = owner;
    auto listeners = s.listeners; // a listener may remove itself
    for (auto& [id, fn] : listeners)
        if (s.listeners.count(id))
            fn(touchId, owner);
    return true;
}

const DisplayObject* ExclusiveTouch::claimedBy(int touchId)
{
    auto& s = state();
    auto it = s.claims.find(touchId);
    return it == s.claims.end() ? nullptr : it->second;
}

bool ExclusiveTouch::isClaimedByOther(int touchId, const DisplayObject* self)
{
    const DisplayObject* owner = claimedBy(touchId);
    return owner && owner != self;
}

void ExclusiveTouch::release(int touchId) { state().claims.erase(touchId); }

ExclusiveTouch::Id ExclusiveTouch::onClaim(std::function<void(int, const DisplayObject*)> fn)
{
    // Ids start at 1, so 0 is never a valid handle.
    auto& s = state();
    Id id = s.next++;
    s.listeners[id] = std::move(fn);
    return id;
}

void ExclusiveTouch::removeListener(Id id) { state().listeners.erase(id); }

} // namespace kp
