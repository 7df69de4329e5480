#pragma once
// Decodes the AMF0 values of a remoting envelope (headers and message bodies);
// the switch marker hands over to a fresh AMF3 reader for one value.
#include "platform/net/AmfInput.h"
#include "platform/runtime/Value.h"

namespace kp {

class Amf0Reader {
public:
    static constexpr int kMaxDepth = 64;

    explicit Amf0Reader(AmfInput& in) : in_(in) {}
    Value read() { return readValue(0); }

private:
    Value readValue(int depth);
    Value readMembers(int depth); // name/value pairs up to the end marker
    std::string readShortString() { return in_.bytes(in_.u16()); }

    AmfInput& in_;
};

} // namespace kp
