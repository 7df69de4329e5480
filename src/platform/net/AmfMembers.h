#pragma once
// Places the members of one decoded object in the order their names first
// appear; a name seen again replaces the earlier value in place, as assigning
// to it would. Past a few members the names are found through a salted hash,
// so an object of n members costs O(n) rather than a walk along the members
// before each one (what the ordered map's own insertion does).
#include "platform/net/AmfInput.h"
#include "platform/runtime/Value.h"

#include <cstddef>
#include <string>
#include <unordered_set>

namespace kp {

class AmfMembers {
public:
    // object must hold an object; name comparisons are counted on in.
    AmfMembers(Value& object, AmfInput& in);
    void put(std::string name, Value value);

private:
    // The map's vector itself: the map's own operator[] looks names up.
    using Members = Value::object_t::Container;
    struct Hash {
        const Members* members;
        std::size_t seed;
        std::size_t operator()(std::size_t i) const;
    };
    struct Same {
        const Members* members;
        AmfInput* in;
        bool operator()(std::size_t a, std::size_t b) const;
    };

    Members& members_;
    AmfInput& in_;
    std::unordered_set<std::size_t, Hash, Same> index_; // positions in members_, once there are enough
};

} // namespace kp
