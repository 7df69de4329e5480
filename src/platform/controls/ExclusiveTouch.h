#pragma once
// Who owns a touch. A scroller that starts dragging claims the finger, so the
// button or row it began on lets go of it: a touch that scrolled is not a tap.
//   ExclusiveTouch::claim(touchId, scroller);
//   if (ExclusiveTouch::claimedBy(touchId) && != this) -> cancel the press
// Claims end with the touch (release() when it ends) and listeners hear each
// claim through onClaim (a handle to remove them).
#include <cstdint>
#include <functional>

namespace kp {

class DisplayObject;

class ExclusiveTouch {
public:
    using Id = std::uint64_t;
    // The first claim of a touch wins; returns whether `owner` holds it now.
    static bool claim(int touchId, const DisplayObject* owner);
    static const DisplayObject* claimedBy(int touchId);
    // True when someone other than `self` holds the touch.
    static bool isClaimedByOther(int touchId, const DisplayObject* self);
    static void release(int touchId);
    static Id onClaim(std::function<void(int touchId, const DisplayObject* owner)> fn);
    static void removeListener(Id id);
};

} // namespace kp
