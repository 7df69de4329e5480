#pragma once
// The AMF0 remoting envelope: version, headers, messages. A request message
// carries its arguments as a strict array (each item an AMF3 value behind the
// switch marker); an answer carries one value. Reading accepts a body length of
// 0xFFFFFFFF or one that does not match: the value itself says where it ends.
#include "platform/runtime/Value.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

struct AmfHeader {
    std::string name;
    bool mustUnderstand = false;
    Value value;
};

struct AmfMessage {
    std::string target;   // "Student.login", or "/1/onResult" in an answer
    std::string response; // "/1" in a request, "null" in an answer
    Value body;           // an array is written as a strict array of arguments
};

class AmfPacket {
public:
    std::uint16_t version = 3;
    std::vector<AmfHeader> headers;
    std::vector<AmfMessage> messages;

    std::string encode() const;
    static AmfPacket decode(std::string_view bytes);

    // The body of a call: the one argument, or none at all.
    static Value arguments(const Value* argument);
};

} // namespace kp
