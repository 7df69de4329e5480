/*
 * Converts between hex text and raw bytes, so tests can state and compare exact encodings.
 */
#pragma once
// Test helpers: bytes written as hex ("0a 0b 01") mixed with literal texts.
#include <string>

namespace amftest {

inline std::string hex(const std::string& h)
{
    std::string out;
    // Holds the first digit of a pair, or -1. Other characters are skipped, and an unpaired last
    // digit gives no byte.
    int nibble = -1;
    for (char c : h) {
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else continue;
        if (nibble < 0) {
            nibble = v;
        } else {
            out.push_back(static_cast<char>(nibble * 16 + v));
            nibble = -1;
        }
    }
    return out;
}

inline std::string toHex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, because a negative char would index outside digits.
    for (unsigned char c : bytes) {
        if (!out.empty())
            out.push_back(' ');
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 15]);
    }
    return out;
}

} // namespace amftest
