/*
 * Walks a Value depth first and appends its AMF3 bytes to the caller's string. writeValue puts the
 * marker and the helpers the payload, except for numbers, whose helpers write the marker too
 * because the range decides it. The string table and the traits index last across write calls on
 * one writer and must follow the order of the bytes, as a reader numbers entries by first
 * appearance. Arrays, objects and byte arrays are written in full each time, so no object table is
 * kept.
 */
#include "platform/net/Amf3Writer.h"

#include "platform/net/AmfError.h"
#include "platform/net/AmfMarker.h"
#include "platform/net/AmfOutput.h"

namespace kp {

std::string Amf3Writer::encode(const Value& value)
{
    std::string out;
    Amf3Writer(out).write(value);
    return out;
}

void Amf3Writer::write(const Value& value) { writeValue(value, 0); }

// Writes the shortest form, 7 bits a byte with the high bit set on all but the last; a fourth byte
// carries 8 bits, hence the shifts 22, 15 and 8. 300 becomes 82 2C.
void Amf3Writer::writeU29(std::uint32_t v)
{
    if (v > 0x1FFFFFFF)
        throw AmfError("U29 value out of range");
    if (v < 0x80) {
        out_.push_back(static_cast<char>(v));
    } else if (v < 0x4000) {
        out_.push_back(static_cast<char>((v >> 7) | 0x80));
        out_.push_back(static_cast<char>(v & 0x7F));
    } else if (v < 0x200000) {
        out_.push_back(static_cast<char>((v >> 14) | 0x80));
        out_.push_back(static_cast<char>(((v >> 7) & 0x7F) | 0x80));
        out_.push_back(static_cast<char>(v & 0x7F));
    } else {
        out_.push_back(static_cast<char>((v >> 22) | 0x80));
        out_.push_back(static_cast<char>(((v >> 15) & 0x7F) | 0x80));
        out_.push_back(static_cast<char>(((v >> 8) & 0x7F) | 0x80));
        out_.push_back(static_cast<char>(v & 0xFF));
    }
}

void Amf3Writer::writeString(const std::string& text)
{
    if (text.empty()) {
        writeU29(0x01); // the empty string is never a reference
        return;
    }
    auto it = strings_.find(text);
    if (it != strings_.end()) {
        writeU29(it->second << 1);
        return;
    }
    // The length shares its U29 with the flag bit, which leaves 28 bits. Checking before the
    // insert keeps a refused text out of the table.
    if (text.size() > 0x0FFFFFFF)
        throw AmfError("text too long for AMF3");
    auto index = static_cast<std::uint32_t>(strings_.size());
    strings_.emplace(text, index);
    // The low bit 1 marks an inline text: "abc" starts with 07. If it took index 0, its next use
    // is the single byte 00.
    writeU29((static_cast<std::uint32_t>(text.size()) << 1) | 1);
    out_ += text;
}

void Amf3Writer::writeInteger(std::int64_t v)
{
    if (v < kIntMin || v > kIntMax) {
        writeDouble(static_cast<double>(v));
        return;
    }
    out_.push_back(static_cast<char>(amf3::Integer));
    // The mask keeps the low 29 bits of the two's complement: -1 becomes 0x1FFFFFFF, written as FF
    // FF FF FF.
    writeU29(static_cast<std::uint32_t>(v) & 0x1FFFFFFF);
}

void Amf3Writer::writeDouble(double v)
{
    out_.push_back(static_cast<char>(amf3::Double));
    AmfOutput(out_).f64(v);
}

void Amf3Writer::writeValue(const Value& value, int depth)
{
    if (depth > kMaxDepth)
        throw AmfError("value nested deeper than " + std::to_string(kMaxDepth));
    switch (value.type()) {
    case Value::value_t::null:
        out_.push_back(static_cast<char>(amf3::Null));
        return;
    case Value::value_t::boolean:
        out_.push_back(static_cast<char>(value.get<bool>() ? amf3::True : amf3::False));
        return;
    case Value::value_t::number_integer:
        writeInteger(value.get<std::int64_t>());
        return;
    case Value::value_t::number_unsigned: {
        auto u = value.get<std::uint64_t>();
        // Compared while still unsigned, since a value above the signed range would turn negative
        // in the cast and pass for a small integer.
        if (u <= static_cast<std::uint64_t>(kIntMax))
            writeInteger(static_cast<std::int64_t>(u));
        else
            writeDouble(static_cast<double>(u));
        return;
    }
    case Value::value_t::number_float:
        writeDouble(value.get<double>());
        return;
    case Value::value_t::string:
        out_.push_back(static_cast<char>(amf3::String));
        writeString(value.get_ref<const std::string&>());
        return;
    case Value::value_t::array:
        out_.push_back(static_cast<char>(amf3::Array));
        if (value.size() > 0x0FFFFFFF)
            throw AmfError("array too long for AMF3");
        writeU29((static_cast<std::uint32_t>(value.size()) << 1) | 1);
        writeString(""); // no associative part
        for (const auto& item : value)
            writeValue(item, depth + 1);
        return;
    case Value::value_t::object:
        out_.push_back(static_cast<char>(amf3::Object));
        if (anonymousTraits_ < 0) {
            // The index is set before the members are written, so objects nested in the first one
            // already use the reference. With index 0 that is the byte 01.
            anonymousTraits_ = traitsCount_++;
            writeU29(0x0B); // inline object, inline traits, dynamic, no sealed members
            writeString(""); // anonymous class
        } else {
            writeU29((static_cast<std::uint32_t>(anonymousTraits_) << 2) | 0x01);
        }
        for (auto it = value.begin(); it != value.end(); ++it) {
            // An empty name is the end mark of the dynamic members, so a reader would stop there
            // and take the value's bytes for something else.
            if (it.key().empty())
                throw AmfError("an object member needs a name");
            writeString(it.key());
            writeValue(it.value(), depth + 1);
        }
        writeString("");
        return;
    case Value::value_t::binary: {
        const auto& bin = value.get_binary();
        if (bin.size() > 0x0FFFFFFF)
            throw AmfError("byte array too long for AMF3");
        out_.push_back(static_cast<char>(amf3::ByteArray));
        writeU29((static_cast<std::uint32_t>(bin.size()) << 1) | 1);
        out_.append(reinterpret_cast<const char*>(bin.data()), bin.size());
        return;
    }
    case Value::value_t::discarded:
        break;
    }
    throw AmfError("value has no AMF3 form");
}

} // namespace kp
