#pragma once
// Big-endian appends onto a byte string, shared by the AMF writers.
#include <cstdint>
#include <string>

namespace kp {

class AmfOutput {
public:
    explicit AmfOutput(std::string& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v);
    void u32(std::uint32_t v);
    void f64(double v);
    void raw(const std::string& bytes) { out_ += bytes; }
    // A UTF-8 text with a 16-bit length (AMF0 names, targets); refuses longer texts.
    void utf8Short(const std::string& text);
    std::string& buffer() { return out_; }

private:
    std::string& out_;
};

} // namespace kp
