#pragma once
// Encodes a dynamic value as AMF3: integers in the 29-bit range as integers,
// other numbers as doubles, texts through the string reference table, arrays
// as dense arrays, objects as anonymous dynamic objects (the traits are written
// once and referenced afterwards), binary as a byte array.
#include "platform/runtime/Value.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace kp {

class Amf3Writer {
public:
    static constexpr std::int64_t kIntMin = -(std::int64_t(1) << 28);
    static constexpr std::int64_t kIntMax = (std::int64_t(1) << 28) - 1;
    static constexpr int kMaxDepth = 64;

    // Appends to out; reference tables live as long as the writer.
    explicit Amf3Writer(std::string& out) : out_(out) {}
    void write(const Value& value);

    static std::string encode(const Value& value);

private:
    void writeValue(const Value& value, int depth);
    void writeU29(std::uint32_t v);
    void writeString(const std::string& text); // no marker
    void writeInteger(std::int64_t v);
    void writeDouble(double v);

    std::string& out_;
    std::unordered_map<std::string, std::uint32_t> strings_;
    std::uint32_t traitsCount_ = 0;
    std::int64_t anonymousTraits_ = -1; // index of the dynamic anonymous traits once written
};

} // namespace kp
