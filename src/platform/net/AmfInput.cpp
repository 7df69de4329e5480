/*
 * Reads big-endian numbers and byte runs from a buffer it does not copy, so the buffer must
 * outlive it. Each read calls need before touching data and moves pos_ only afterwards. Apart from
 * that it keeps the decoder's memory account, whose budget is 32 times the input but at least 16
 * MiB: 1 MiB of input may cost 32 MiB.
 */
#include "platform/net/AmfInput.h"

#include "platform/net/AmfError.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kp {

// The decoder charges what the values really take; rows as the writer sends
// them take about 15 times their bytes, a list of short texts 32 times.
AmfInput::AmfInput(const std::uint8_t* data, std::size_t size)
    : data_(data), size_(size), budget_(std::max<std::size_t>(std::size_t(16) << 20, size * 32))
{
}

void AmfInput::charge(std::size_t cost)
{
    spent_ += cost;
    if (spent_ > budget_)
        throw AmfError("decoded value grows beyond its budget (reference amplification)");
}

// Compares with what is left rather than adding n to pos_, so a huge n cannot wrap around.
void AmfInput::need(std::size_t n, const char* what) const
{
    if (n > remaining())
        throw AmfError(std::string("truncated input reading ") + what + " at byte " + std::to_string(pos_));
}

std::uint8_t AmfInput::u8()
{
    need(1, "a byte");
    return data_[pos_++];
}

std::uint16_t AmfInput::u16()
{
    need(2, "a 16-bit length");
    std::uint16_t v = static_cast<std::uint16_t>((data_[pos_] << 8) | data_[pos_ + 1]);
    pos_ += 2;
    return v;
}

std::uint32_t AmfInput::u32()
{
    need(4, "a 32-bit length");
    std::uint32_t v = (std::uint32_t(data_[pos_]) << 24) | (std::uint32_t(data_[pos_ + 1]) << 16)
        | (std::uint32_t(data_[pos_ + 2]) << 8) | std::uint32_t(data_[pos_ + 3]);
    pos_ += 4;
    return v;
}

double AmfInput::f64()
{
    need(8, "a double");
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | data_[pos_ + i];
    pos_ += 8;
    return std::bit_cast<double>(v);
}

// The check comes before the string is made, so a false length allocates nothing.
std::string AmfInput::bytes(std::size_t n)
{
    need(n, "a byte run");
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return s;
}

} // namespace kp
