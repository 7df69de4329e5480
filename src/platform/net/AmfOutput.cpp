/*
 * Appends integers, doubles and short texts to the caller's string byte by byte, highest byte
 * first, whatever the byte order of the host.
 */
#include "platform/net/AmfOutput.h"

#include "platform/net/AmfError.h"

#include <bit>

namespace kp {

void AmfOutput::u16(std::uint16_t v)
{
    u8(static_cast<std::uint8_t>(v >> 8));
    u8(static_cast<std::uint8_t>(v));
}

void AmfOutput::u32(std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        u8(static_cast<std::uint8_t>(v >> shift));
}

void AmfOutput::f64(double v)
{
    auto bits = std::bit_cast<std::uint64_t>(v);
    for (int shift = 56; shift >= 0; shift -= 8)
        u8(static_cast<std::uint8_t>(bits >> shift));
}

void AmfOutput::utf8Short(const std::string& text)
{
    // Checked before anything is appended, so a refused text leaves the output as it was; 65535
    // bytes still fit.
    if (text.size() > 0xFFFF)
        throw AmfError("text of " + std::to_string(text.size()) + " bytes is too long for a short string");
    u16(static_cast<std::uint16_t>(text.size()));
    raw(text);
}

} // namespace kp
