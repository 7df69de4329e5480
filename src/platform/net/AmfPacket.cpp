/*
 * Turns an envelope into bytes and back. encode() writes the version, the headers and the messages
 * in that order, each list behind a 16-bit count. decode() moves one input through the same
 * layout, so the order of its reads is what keeps it aligned. An unknown version or a part too
 * large for its length field throws AmfError.
 */
#include "platform/net/AmfPacket.h"

#include "platform/net/Amf0Reader.h"
#include "platform/net/Amf3Writer.h"
#include "platform/net/AmfError.h"
#include "platform/net/AmfInput.h"
#include "platform/net/AmfMarker.h"
#include "platform/net/AmfOutput.h"

namespace kp {

namespace {
// Writes an AMF0 value: arrays as strict arrays, every item (or the value
// itself) as AMF3 behind the switch marker.
void writeBody(AmfOutput& out, const Value& body)
{
    // An array of two items becomes the strict-array marker, the count 2 in 32 bits, then twice
    // the switch marker and an AMF3 value. An empty array is the marker and a zero count.
    if (body.is_array()) {
        out.u8(amf0::StrictArray);
        out.u32(static_cast<std::uint32_t>(body.size()));
        for (const auto& item : body) {
            out.u8(amf0::AvmPlus);
            Amf3Writer(out.buffer()).write(item);
        }
        return;
    }
    out.u8(amf0::AvmPlus);
    Amf3Writer(out.buffer()).write(body);
}

// A value with its 32-bit length in front.
void writeSized(AmfOutput& out, const Value& body)
{
    // Encoded into a string of its own first, because the length has to go out before the bytes it
    // counts.
    std::string encoded;
    AmfOutput inner(encoded);
    writeBody(inner, body);
    // Stops one short of 0xFFFFFFFF, which in this envelope stands for an unknown length.
    if (encoded.size() > 0xFFFFFFFEu)
        throw AmfError("message body too long");
    out.u32(static_cast<std::uint32_t>(encoded.size()));
    out.raw(encoded);
}
} // namespace

Value AmfPacket::arguments(const Value* argument)
{
    Value args = Value::array();
    // An argument that is itself an array stays one item: [1,2] gives [[1,2]], not two arguments.
    if (argument)
        args.push_back(*argument);
    return args;
}

std::string AmfPacket::encode() const
{
    std::string bytes;
    AmfOutput out(bytes);
    out.u16(version);
    // Both counts are checked before the casts to 16 bits, where 65536 would turn into 0.
    if (headers.size() > 0xFFFF || messages.size() > 0xFFFF)
        throw AmfError("too many headers or messages");
    out.u16(static_cast<std::uint16_t>(headers.size()));
    for (const auto& h : headers) {
        out.utf8Short(h.name);
        out.u8(h.mustUnderstand ? 1 : 0);
        writeSized(out, h.value);
    }
    out.u16(static_cast<std::uint16_t>(messages.size()));
    for (const auto& m : messages) {
        out.utf8Short(m.target);
        out.utf8Short(m.response);
        writeSized(out, m.body);
    }
    return bytes;
}

AmfPacket AmfPacket::decode(std::string_view bytes)
{
    AmfInput in(bytes);
    AmfPacket p;
    p.version = in.u16();
    if (p.version != 0 && p.version != 3)
        throw AmfError("unknown envelope version " + std::to_string(p.version));
    std::uint16_t headerCount = in.u16();
    for (std::uint16_t i = 0; i < headerCount; ++i) {
        AmfHeader h;
        h.name = in.bytes(in.u16());
        h.mustUnderstand = in.u8() != 0;
        in.u32(); // length, not trusted
        // Reads from the same input, so the next header starts where this value ended.
        h.value = Amf0Reader(in).read();
        p.headers.push_back(std::move(h));
    }
    std::uint16_t messageCount = in.u16();
    for (std::uint16_t i = 0; i < messageCount; ++i) {
        AmfMessage m;
        m.target = in.bytes(in.u16());
        m.response = in.bytes(in.u16());
        in.u32(); // length, not trusted
        m.body = Amf0Reader(in).read();
        p.messages.push_back(std::move(m));
    }
    return p;
}

} // namespace kp
