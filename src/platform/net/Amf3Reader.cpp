#include "platform/net/Amf3Reader.h"

#include "platform/net/AmfError.h"
#include "platform/net/AmfMarker.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
// Rough memory of one decoded node, for the budget.
constexpr std::size_t kNodeCost = 32;
} // namespace

Value Amf3Reader::dateValue(double ms)
{
    if (std::isfinite(ms) && std::trunc(ms) == ms && std::fabs(ms) < 9.0e15)
        return static_cast<std::int64_t>(ms);
    return ms;
}

Amf3Reader::Amf3Reader(AmfInput& in, int depth)
    : in_(in), baseDepth_(depth)
{
}

Value Amf3Reader::decode(std::string_view bytes)
{
    AmfInput in(bytes);
    Amf3Reader reader(in);
    Value v = reader.read();
    if (!in.atEnd())
        throw AmfError(std::to_string(in.remaining()) + " bytes left after the value");
    return v;
}

Value Amf3Reader::read()
{
    std::size_t start = in_.position();
    std::size_t spentBefore = in_.spent();
    scan_ = true;
    readValue(baseDepth_);
    // Second pass with fresh tables; the entries keep what the first pass learned.
    std::vector<Entry> seen = std::move(objects_);
    objects_.clear();
    strings_.clear();
    traits_.clear();
    in_.refund(spentBefore);
    scan_ = false;
    in_.rewind(start);
    std::vector<bool> referenced;
    referenced.reserve(seen.size());
    for (const auto& e : seen)
        referenced.push_back(e.referenced);
    referenced_ = std::move(referenced);
    return readValue(baseDepth_);
}

std::uint32_t Amf3Reader::readU29()
{
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t b = in_.u8();
        if (!(b & 0x80))
            return (v << 7) | b;
        v = (v << 7) | (b & 0x7F);
    }
    return (v << 8) | in_.u8();
}

std::string Amf3Reader::readString()
{
    std::uint32_t ref = readU29();
    if (!(ref & 1)) {
        std::uint32_t index = ref >> 1;
        if (index >= strings_.size())
            throw AmfError("string reference " + std::to_string(index) + " out of range");
        in_.charge(strings_[index].size());
        return strings_[index];
    }
    std::size_t length = ref >> 1;
    std::string s = in_.bytes(length);
    in_.charge(length);
    if (!s.empty())
        strings_.push_back(s);
    return s;
}

std::size_t Amf3Reader::beginEntry()
{
    objects_.push_back(Entry{});
    std::size_t index = objects_.size() - 1;
    if (!scan_ && index < referenced_.size())
        objects_[index].referenced = referenced_[index];
    return index;
}

void Amf3Reader::endEntry(std::size_t index, const Value& value, std::size_t costBefore)
{
    Entry& e = objects_[index];
    if (!scan_ && e.referenced)
        e.value = value;
    e.cost = in_.spent() - costBefore;
    e.complete = true;
}

Value Amf3Reader::readReferenced(std::uint32_t ref, const char* what)
{
    std::uint32_t index = ref >> 1;
    if (index >= objects_.size())
        throw AmfError(std::string(what) + " reference " + std::to_string(index) + " out of range");
    Entry& e = objects_[index];
    if (!e.complete)
        throw AmfError(std::string(what) + " reference " + std::to_string(index) + " points into itself (cycle)");
    if (scan_) {
        e.referenced = true;
        return nullptr;
    }
    in_.charge(e.cost + kNodeCost);
    return e.value;
}

Value Amf3Reader::readValue(int depth)
{
    if (depth > kMaxDepth)
        throw AmfError("value nested deeper than " + std::to_string(kMaxDepth));
    in_.charge(kNodeCost);
    std::uint8_t marker = in_.u8();
    switch (marker) {
    case amf3::Undefined:
    case amf3::Null:
        return nullptr;
    case amf3::False:
        return false;
    case amf3::True:
        return true;
    case amf3::Integer: {
        std::uint32_t u = readU29();
        std::int32_t v = (u & 0x10000000) ? static_cast<std::int32_t>(u | 0xE0000000u) : static_cast<std::int32_t>(u);
        return v;
    }
    case amf3::Double:
        return in_.f64();
    case amf3::String:
        return readString();
    case amf3::Date: {
        std::uint32_t ref = readU29();
        if (!(ref & 1))
            return readReferenced(ref, "date");
        std::size_t before = in_.spent();
        std::size_t index = beginEntry();
        Value v = dateValue(in_.f64());
        endEntry(index, v, before);
        return v;
    }
    case amf3::Xml:
    case amf3::XmlDoc:
    case amf3::ByteArray: {
        std::uint32_t ref = readU29();
        if (!(ref & 1))
            return readReferenced(ref, "XML or byte array");
        std::size_t before = in_.spent();
        std::size_t index = beginEntry();
        std::size_t length = ref >> 1;
        std::string bytes = in_.bytes(length);
        in_.charge(length);
        Value v = marker == amf3::ByteArray
            ? Value::binary(Value::binary_t::container_type(bytes.begin(), bytes.end()))
            : Value(std::move(bytes));
        endEntry(index, v, before);
        return v;
    }
    case amf3::Array:
        return readArray(depth);
    case amf3::Object:
        return readObject(depth);
    case amf3::VectorInt:
    case amf3::VectorUint:
    case amf3::VectorDouble:
    case amf3::VectorObject:
    case amf3::Dictionary:
        throw AmfError("unsupported AMF3 type marker " + std::to_string(marker) + " (vector or dictionary)");
    default:
        throw AmfError("bad AMF3 type marker " + std::to_string(marker) + " at byte " + std::to_string(in_.position() - 1));
    }
}

Value Amf3Reader::readArray(int depth)
{
    std::uint32_t ref = readU29();
    if (!(ref & 1))
        return readReferenced(ref, "array");
    std::size_t before = in_.spent();
    std::size_t index = beginEntry();
    std::size_t dense = ref >> 1;
    Value assoc = Value::object();
    for (;;) {
        std::string key = readString();
        if (key.empty())
            break;
        Value item = readValue(depth + 1);
        if (!scan_)
            assoc[key] = std::move(item);
    }
    in_.need(dense, "the items of an array"); // each item takes at least one byte
    Value v;
    if (scan_) {
        for (std::size_t i = 0; i < dense; ++i)
            readValue(depth + 1);
    } else if (assoc.empty()) {
        v = Value::array();
        for (std::size_t i = 0; i < dense; ++i)
            v.push_back(readValue(depth + 1));
    } else {
        v = std::move(assoc);
        for (std::size_t i = 0; i < dense; ++i)
            v[std::to_string(i)] = readValue(depth + 1);
    }
    endEntry(index, v, before);
    return v;
}

Value Amf3Reader::readObject(int depth)
{
    std::uint32_t ref = readU29();
    if (!(ref & 1))
        return readReferenced(ref, "object");
    std::size_t before = in_.spent();
    Traits traits;
    if (!(ref & 2)) {
        std::uint32_t t = ref >> 2;
        if (t >= traits_.size())
            throw AmfError("traits reference " + std::to_string(t) + " out of range");
        traits = traits_[t];
        in_.charge(traits.sealed.size() * kNodeCost);
    } else {
        bool externalizable = ref & 4;
        traits.dynamic = ref & 8;
        std::size_t sealedCount = ref >> 4;
        std::string className = readString();
        if (externalizable)
            throw AmfError("externalizable object of class \"" + className + "\" cannot be read");
        in_.need(sealedCount, "the sealed member names");
        for (std::size_t i = 0; i < sealedCount; ++i)
            traits.sealed.push_back(readString());
        in_.charge(sealedCount * kNodeCost);
        traits_.push_back(traits);
    }
    std::size_t index = beginEntry();
    Value v = scan_ ? Value() : Value::object();
    for (const auto& name : traits.sealed) {
        Value item = readValue(depth + 1);
        if (!scan_)
            v[name] = std::move(item);
    }
    if (traits.dynamic) {
        for (;;) {
            std::string key = readString();
            if (key.empty())
                break;
            Value item = readValue(depth + 1);
            if (!scan_)
                v[key] = std::move(item);
        }
    }
    endEntry(index, v, before);
    return v;
}

} // namespace kp
