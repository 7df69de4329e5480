/*
 * Decodes one AMF3 value by running the same recursive code twice over the same bytes. The first
 * pass (scan_ set) builds no containers or texts, fills the tables and marks the entries that
 * references point to; the second builds the values and stores table copies for the marked entries
 * alone. Both passes must consume the same bytes and number strings, traits and objects in the
 * same order, since the marks are matched by index. Memory is charged to the input's budget before
 * it is taken, so a small input full of references stops with an AmfError.
 */
#include "platform/net/Amf3Reader.h"

#include "platform/net/AmfError.h"
#include "platform/net/AmfMembers.h"
#include "platform/net/AmfMarker.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kp {

namespace {
// What the decoded values hold in memory (nlohmann's ordered_json over
// libstdc++, 64-bit), charged before it is taken. A reference costs what it
// becomes, so the budget holds memory to a multiple of the input's bytes.
constexpr std::size_t kSlot = sizeof(Value);        // a value, where it is held
constexpr std::size_t kName = sizeof(std::string);  // a member's name beside its value
constexpr std::size_t kBlock = 48;                  // the heap block of a string, object, array or byte array
// A text's bytes beyond the string's own small buffer, with the allocator's header.
constexpr std::size_t heapText(std::size_t n) { return n < 16 ? 0 : n + 17; }
} // namespace

// The limit 9.0e15 lies just under 2^53, where a double still holds whole numbers exactly. So
// 1000.0 becomes the integer 1000, while 1.5, NaN and infinities stay doubles.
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

// Starts both passes at the same position and base depth. The tables are emptied in between, or
// the indexes of the second pass would not start at 0 and match the marks.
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
    // Drops only the charges of the first pass; what earlier values of the same input cost stays
    // counted.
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

// Up to three bytes give 7 bits each, with the high bit saying that more follows; a fourth gives
// all its 8 bits, 29 in total. The bytes 81 00 read as (1 << 7) | 0 = 128.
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

// The low bit tells a length from a table index: 0x07 is a new text of 3 bytes, 0x02 refers to
// entry 1. Both passes fill the table, as later indexes count on it.
std::string_view Amf3Reader::readString()
{
    std::uint32_t ref = readU29();
    if (!(ref & 1)) {
        std::uint32_t index = ref >> 1;
        if (index >= strings_.size())
            throw AmfError("string reference " + std::to_string(index) + " out of range");
        return strings_[index];
    }
    std::size_t length = ref >> 1;
    in_.need(length, "a text");
    if (length == 0)
        return {}; // the empty string is never a table entry
    in_.charge(kName + heapText(length)); // the table's copy
    strings_.push_back(in_.bytes(length));
    return strings_.back();
}

void Amf3Reader::chargeName(std::size_t length) { in_.charge(kName + heapText(length)); }

// A vector may hold more room than members: with capacity 8 and 5 members, 3 spare slots are
// charged. It runs after the last member is put, when the capacity is final.
void Amf3Reader::chargeSpare(const Value& object)
{
    const auto& m = object.get_ref<const Value::object_t&>();
    in_.charge((m.capacity() - m.size()) * (kName + kSlot));
}

// Takes the table index before the content is read, so a container is numbered ahead of the values
// inside it. In the second pass the entry also learns here whether its value must be kept.
std::size_t Amf3Reader::beginEntry()
{
    in_.charge(sizeof(Entry));
    objects_.push_back(Entry{});
    std::size_t index = objects_.size() - 1;
    if (!scan_ && index < referenced_.size())
        objects_[index].referenced = referenced_[index];
    return index;
}

// The cost is everything charged since costBefore, nested values included, and is what each later
// reference pays again. It is taken before the table's copy is charged, so that copy is not part
// of the entry's own cost.
void Amf3Reader::endEntry(std::size_t index, const Value& value, std::size_t costBefore)
{
    Entry& e = objects_[index];
    e.cost = in_.spent() - costBefore;
    e.complete = true;
    if (!scan_ && e.referenced) {
        in_.charge(e.cost); // the table's copy
        e.value = value;
    }
}

Value Amf3Reader::readReferenced(std::uint32_t ref, const char* what)
{
    std::uint32_t index = ref >> 1;
    if (index >= objects_.size())
        throw AmfError(std::string(what) + " reference " + std::to_string(index) + " out of range");
    Entry& e = objects_[index];
    // An entry is completed only after its content, so a reference met while it is open points to
    // an enclosing value, which a tree of copies cannot express.
    if (!e.complete)
        throw AmfError(std::string(what) + " reference " + std::to_string(index) + " points into itself (cycle)");
    // The first pass needs just the mark. The null returned here is dropped by the callers, and
    // the real copy is made and charged in the second pass.
    if (scan_) {
        e.referenced = true;
        return nullptr;
    }
    in_.charge(e.cost);
    return e.value;
}

Value Amf3Reader::readValue(int depth)
{
    if (depth > kMaxDepth)
        throw AmfError("value nested deeper than " + std::to_string(kMaxDepth));
    in_.charge(kSlot);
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
        // Bit 28 is the sign of the 29-bit integer; the top three bits are set to extend it.
        // 0x1FFFFFFF becomes 0xFFFFFFFF, which is -1.
        std::int32_t v = (u & 0x10000000) ? static_cast<std::int32_t>(u | 0xE0000000u) : static_cast<std::int32_t>(u);
        return v;
    }
    case amf3::Double:
        return in_.f64();
    case amf3::String: {
        std::string_view s = readString();
        in_.charge(kBlock + heapText(s.size()));
        return scan_ ? Value() : Value(std::string(s));
    }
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
        in_.need(length, "a byte run");
        // Charged before the bytes are copied, and by the form they end in: a byte array has no
        // small buffer, so a non-empty one always pays for its own block, while a text under 16
        // bytes pays only kBlock.
        in_.charge(kBlock + (marker == amf3::ByteArray ? (length ? length + 16 : 0) : heapText(length)));
        std::string bytes = in_.bytes(length);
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

// Named members come first, ended by an empty name, then the dense items. The result is an array
// only if no named member was read; an empty input array stays an array.
Value Amf3Reader::readArray(int depth)
{
    std::uint32_t ref = readU29();
    if (!(ref & 1))
        return readReferenced(ref, "array");
    std::size_t before = in_.spent();
    std::size_t index = beginEntry();
    std::size_t dense = ref >> 1;
    in_.charge(kBlock);
    Value v = scan_ ? Value() : Value::object();
    std::optional<AmfMembers> members;
    if (!scan_)
        members.emplace(v, in_);
    for (;;) {
        std::string_view key = readString();
        if (key.empty())
            break;
        chargeName(key.size());
        Value item = readValue(depth + 1);
        if (members)
            members->put(std::string(key), std::move(item));
    }
    in_.need(dense, "the items of an array"); // each item takes at least one byte
    if (scan_) {
        for (std::size_t i = 0; i < dense; ++i)
            readValue(depth + 1);
    } else if (v.empty()) {
        // The helper refers to the object inside v, so it must go before v is replaced by an
        // array.
        members.reset();
        v = Value::array();
        v.get_ref<Value::array_t&>().reserve(dense);
        for (std::size_t i = 0; i < dense; ++i)
            v.push_back(readValue(depth + 1));
    } else {
        // Dense items go through put as well, so item 0 replaces the value of an earlier member
        // named "0" instead of adding a second one.
        for (std::size_t i = 0; i < dense; ++i) {
            std::string name = std::to_string(i);
            chargeName(name.size());
            members->put(std::move(name), readValue(depth + 1));
        }
        chargeSpare(v);
    }
    endEntry(index, v, before);
    return v;
}

// The header's bits, from the lowest: inline object, inline traits, externalizable, dynamic; the
// rest counts the sealed names. 0x0B is thus an inline dynamic object with none, and 0x01 one that
// uses traits 0. Sealed values follow without names in the order of the traits, then dynamic pairs
// up to an empty name.
Value Amf3Reader::readObject(int depth)
{
    std::uint32_t ref = readU29();
    if (!(ref & 1))
        return readReferenced(ref, "object");
    std::size_t before = in_.spent();
    // By index: reading the members may add traits and move the table.
    std::size_t t = ref >> 2;
    if (!(ref & 2)) {
        if (t >= traits_.size())
            throw AmfError("traits reference " + std::to_string(t) + " out of range");
    } else {
        bool externalizable = ref & 4;
        Traits traits;
        traits.dynamic = ref & 8;
        std::size_t sealedCount = ref >> 4;
        // The class name is not kept in the result, but must be read: it moves the cursor and may
        // take an index in the string table.
        std::string_view className = readString();
        if (externalizable)
            throw AmfError("externalizable object of class \"" + std::string(className) + "\" cannot be read");
        in_.need(sealedCount, "the sealed member names");
        in_.charge(kBlock);
        for (std::size_t i = 0; i < sealedCount; ++i) {
            std::string_view name = readString();
            chargeName(name.size()); // the table's copy
            traits.sealed.emplace_back(name);
        }
        // Stored before any member is read, so a nested object of the same class can already refer
        // to these traits.
        traits_.push_back(std::move(traits));
        t = traits_.size() - 1;
    }
    std::size_t index = beginEntry();
    std::size_t sealed = traits_[t].sealed.size();
    in_.need(sealed, "the sealed members"); // each value takes at least one byte
    in_.charge(kBlock);
    // Every instance holds its own copy of each sealed name.
    for (const auto& name : traits_[t].sealed)
        chargeName(name.size());
    Value v = scan_ ? Value() : Value::object();
    std::optional<AmfMembers> members;
    if (!scan_) {
        v.get_ref<Value::object_t&>().reserve(sealed);
        members.emplace(v, in_);
    }
    for (std::size_t i = 0; i < sealed; ++i) {
        Value item = readValue(depth + 1);
        // The traits are looked up afresh on each turn, because the readValue above may have moved
        // the table.
        if (members)
            members->put(traits_[t].sealed[i], std::move(item));
    }
    if (traits_[t].dynamic) {
        for (;;) {
            std::string_view key = readString();
            if (key.empty())
                break;
            chargeName(key.size());
            Value item = readValue(depth + 1);
            if (members)
                members->put(std::string(key), std::move(item));
        }
    }
    if (!scan_)
        chargeSpare(v);
    endEntry(index, v, before);
    return v;
}

} // namespace kp
