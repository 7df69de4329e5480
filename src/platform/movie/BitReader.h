/*
 * Walks a buffer with a byte position and a bit offset inside that byte. Byte reads first drop a
 * partly used byte, while bit reads go on from the exact bit, so both kinds can be mixed. The
 * failure flag stays set once raised, so a caller may parse a whole record and check it at the
 * end.
 */
#pragma once
// Bounds-checked little-endian byte and bit reader over a borrowed buffer.
// Reading past the end yields zeros and sets failed(); it never touches memory
// outside [data, data + size).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kp::movie {

class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t pos() const { return pos_; }
    std::size_t size() const { return size_; }
    std::size_t remaining() const { return pos_ < size_ ? size_ - pos_ : 0; }
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ >= size_; }
    const std::uint8_t* here() const { return data_ + (pos_ < size_ ? pos_ : size_); }

    void align()
    {
        // After ub(3), for example, the other 5 bits of that byte are skipped.
        if (bit_) {
            bit_ = 0;
            ++pos_;
        }
    }
    void skip(std::size_t n)
    {
        align();
        // Compared with what is left rather than as pos_ + n, which could wrap for a huge n.
        if (n > remaining()) {
            failed_ = true;
            pos_ = size_;
        } else {
            pos_ += n;
        }
    }

    std::uint8_t u8()
    {
        align();
        if (pos_ >= size_) {
            failed_ = true;
            return 0;
        }
        return data_[pos_++];
    }
    std::uint16_t u16()
    {
        // Read in its own statement because the operands of | have no fixed order, and the low
        // byte must come first.
        std::uint16_t lo = u8();
        return static_cast<std::uint16_t>(lo | (u8() << 8));
    }
    std::int16_t s16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        std::uint32_t lo = u16();
        return lo | (std::uint32_t(u16()) << 16);
    }
    double fixed8() { return s16() / 256.0; }

    // n bits, most significant first; only the last 32 are kept when n is larger.
    std::uint32_t ub(int n)
    {
        if (n <= 0)
            return 0;
        const std::size_t left = pos_ < size_ ? (size_ - pos_) * 8 - std::size_t(bit_) : 0;
        // A read that does not fit gives 0 and moves to the end, rather than answering with part
        // of a value.
        if (std::size_t(n) > left) {
            failed_ = true;
            pos_ = size_;
            bit_ = 0;
            return 0;
        }
        std::uint64_t v = 0;
        while (n > 0) {
            const int take = std::min(n, 8 - bit_);
            // Takes at most the rest of the current byte: from 0xB4 (10110100), ub(3) gives 5 and
            // a following ub(5) gives 20.
            const unsigned bits = (unsigned(data_[pos_]) >> (8 - bit_ - take)) & ((1u << take) - 1);
            v = ((v << take) | bits) & 0xffffffffu;
            n -= take;
            if ((bit_ += take) == 8) {
                bit_ = 0;
                ++pos_;
            }
        }
        return std::uint32_t(v);
    }
    std::int32_t sb(int n)
    {
        if (n <= 0)
            return 0;
        std::uint32_t v = ub(n);
        // Extends the sign bit upwards: 101 in 3 bits is 5 and becomes -3. From 32 bits on the
        // value is already full width, and shifting by 32 would be undefined.
        if (n < 32 && (v & (1u << (n - 1))))
            v |= ~((1u << n) - 1);
        return static_cast<std::int32_t>(v);
    }
    // The low 16 bits are the fraction: a raw 98304 gives 1.5.
    double fb(int n) { return sb(n) / 65536.0; }
    bool flag() { return ub(1) != 0; }

    // NUL-terminated string (the NUL is consumed); an unterminated one runs to the end.
    std::string str()
    {
        align();
        std::string s;
        while (pos_ < size_ && data_[pos_] != 0)
            s.push_back(static_cast<char>(data_[pos_++]));
        if (pos_ < size_)
            ++pos_;
        else
            failed_ = true;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    int bit_ = 0;
    bool failed_ = false;
};

} // namespace kp::movie
