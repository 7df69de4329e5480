/*
 * Turns one AMF0 value from the shared input into a Value by recursion: readValue picks a branch
 * by the marker byte, and readMembers collects the pairs of the object-like markers, calling
 * readValue for each item. The cursor in in_ is shared state, so bytes must be consumed in wire
 * order, even those whose content is dropped. Markers without a branch and too deep nesting throw
 * AmfError.
 */
#include "platform/net/Amf0Reader.h"

#include "platform/net/Amf3Reader.h"
#include "platform/net/AmfError.h"
#include "platform/net/AmfMarker.h"
#include "platform/net/AmfMembers.h"

namespace kp {

Value Amf0Reader::readMembers(int depth)
{
    Value v = Value::object();
    AmfMembers members(v, in_);
    for (;;) {
        std::string key = readShortString();
        // An empty name alone does not end the object: the end is 00 00 09, a zero length and then
        // ObjectEnd.
        if (key.empty()) {
            if (in_.u8() != amf0::ObjectEnd)
                throw AmfError("AMF0 object without its end marker");
            return v;
        }
        Value item = readValue(depth + 1);
        members.put(std::move(key), std::move(item));
    }
}

Value Amf0Reader::readValue(int depth)
{
    if (depth > kMaxDepth)
        throw AmfError("value nested deeper than " + std::to_string(kMaxDepth));
    std::uint8_t marker = in_.u8();
    switch (marker) {
    case amf0::Number:
        return in_.f64();
    case amf0::Boolean:
        return in_.u8() != 0;
    case amf0::String:
        return readShortString();
    case amf0::LongString:
    case amf0::XmlDocument:
        return in_.bytes(in_.u32());
    case amf0::Null:
    case amf0::Undefined:
        return nullptr;
    case amf0::Object:
        return readMembers(depth);
    case amf0::TypedObject:
        readShortString(); // the class name is not kept
        return readMembers(depth);
    case amf0::EcmaArray:
        in_.u32(); // the count is a hint only
        return readMembers(depth);
    case amf0::StrictArray: {
        std::uint32_t count = in_.u32();
        // Each item takes at least its marker byte, so a larger count is refused before the loop.
        in_.need(count, "the items of a strict array");
        Value v = Value::array();
        for (std::uint32_t i = 0; i < count; ++i)
            v.push_back(readValue(depth + 1));
        return v;
    }
    case amf0::Date: {
        double ms = in_.f64();
        in_.u16(); // time zone, unused
        return Amf3Reader::dateValue(ms);
    }
    case amf0::AvmPlus:
        // The depth goes along, so nesting counts on across the switch instead of starting again
        // at 0.
        return Amf3Reader(in_, depth).read();
    default:
        throw AmfError("unsupported or bad AMF0 type marker " + std::to_string(marker));
    }
}

} // namespace kp
