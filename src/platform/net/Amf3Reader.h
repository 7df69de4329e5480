#pragma once
// Decodes AMF3 into a dynamic value: undefined reads as null, a date as its
// milliseconds, XML as text, a byte array as binary, an array with an
// associative part as an object (dense items under "0", "1", ...).
// Strict and bounded: truncation, bad markers, references out of range,
// nesting beyond kMaxDepth, sizes beyond the remaining bytes and references that
// would blow the value up beyond a budget all raise AmfError.
// Two passes: the first only checks the structure and notes which objects are
// referenced, so the second keeps copies of those alone.
#include "platform/net/AmfInput.h"
#include "platform/runtime/Value.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace kp {

class Amf3Reader {
public:
    static constexpr int kMaxDepth = 64;

    // Reads from the input's position; the reference tables live as long as the reader.
    explicit Amf3Reader(AmfInput& in, int depth = 0);
    Value read();

    // One value that must fill the bytes exactly.
    static Value decode(std::string_view bytes);
    // A date as whole milliseconds when it has that form, else as the double.
    static Value dateValue(double ms);

private:
    struct Traits {
        std::vector<std::string> sealed;
        bool dynamic = false;
    };
    struct Entry {
        Value value;
        std::size_t cost = 0;
        bool complete = false;
        bool referenced = false; // known after the first pass
    };

    Value readValue(int depth);
    std::uint32_t readU29();
    std::string_view readString(); // stays valid as long as the reader
    // The cost of one member's name, charged before it is kept.
    void chargeName(std::size_t length);
    void chargeSpare(const Value& object); // the member vector's room beyond its members
    Value readObject(int depth);
    Value readArray(int depth);
    Value readReferenced(std::uint32_t ref, const char* what); // ref with its low bit 0
    std::size_t beginEntry();
    void endEntry(std::size_t index, const Value& value, std::size_t costBefore);

    AmfInput& in_;
    int baseDepth_;
    std::deque<std::string> strings_; // a deque: views into it outlast later strings
    std::vector<Entry> objects_;
    std::vector<Traits> traits_;
    bool scan_ = false; // first pass: no values are built
    std::vector<bool> referenced_; // per object index, from the first pass
};

} // namespace kp
