// The AMF readers over any bytes: a remoting envelope and a lone AMF3 value.
// What decodes must encode, and encoding what that decodes to must give the
// same bytes again (the codec reaches a fixed point after one round).
#include "platform/net/Amf3Reader.h"
#include "platform/net/Amf3Writer.h"
#include "platform/net/AmfError.h"
#include "platform/net/AmfPacket.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "AMF round trip: %s\n", what);
    std::abort();
}

void envelope(std::string_view bytes)
{
    std::string once;
    try {
        once = kp::AmfPacket::decode(bytes).encode();
    } catch (const kp::AmfError&) {
        return; // refused input, or a value the writer cannot express
    }
    std::string twice;
    try {
        twice = kp::AmfPacket::decode(once).encode();
    } catch (const kp::AmfError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fail("an encoded envelope does not decode");
    }
    if (once != twice)
        fail("an envelope changes on its second round");
}

void value(std::string_view bytes)
{
    std::string once;
    try {
        once = kp::Amf3Writer::encode(kp::Amf3Reader::decode(bytes));
    } catch (const kp::AmfError&) {
        return;
    }
    std::string twice;
    try {
        twice = kp::Amf3Writer::encode(kp::Amf3Reader::decode(once));
    } catch (const kp::AmfError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        fail("an encoded value does not decode");
    }
    if (once != twice)
        fail("a value changes on its second round");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    envelope(bytes);
    value(bytes);
    return 0;
}
