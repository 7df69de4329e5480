// What decoding costs: the work of putting objects together (counted as the
// member names compared) and the memory it takes (counted by this binary's own
// operator new), each against the size of the input.
#include "AmfBytes.h"
#include "platform/net/Amf0Reader.h"
#include "platform/net/Amf3Reader.h"
#include "platform/net/Amf3Writer.h"
#include "platform/net/AmfError.h"
#include "platform/net/AmfInput.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

using amftest::hex;
using kp::Amf0Reader;
using kp::Amf3Reader;
using kp::Amf3Writer;
using kp::AmfError;
using kp::AmfInput;
using kp::Value;

// The heap this thread holds, and its peak, while a measurement runs.
namespace {
thread_local bool counting = false;
thread_local long long live = 0;
thread_local long long peak = 0;

void note(void* p, bool taken)
{
    if (!counting || !p)
        return;
    long long n = static_cast<long long>(malloc_usable_size(p));
    live += taken ? n : -n;
    peak = std::max(peak, live);
}

void* take(std::size_t n)
{
    void* p = std::malloc(n ? n : 1);
    if (!p)
        throw std::bad_alloc();
    note(p, true);
    return p;
}

void give(void* p) noexcept
{
    note(p, false);
    std::free(p);
}
} // namespace

void* operator new(std::size_t n) { return take(n); }
void* operator new[](std::size_t n) { return take(n); }
void operator delete(void* p) noexcept { give(p); }
void operator delete[](void* p) noexcept { give(p); }
void operator delete(void* p, std::size_t) noexcept { give(p); }
void operator delete[](void* p, std::size_t) noexcept { give(p); }

namespace {

std::string u29(std::uint32_t v)
{
    std::string out;
    if (v < 0x80) {
        out += char(v);
    } else if (v < 0x4000) {
        out += char(0x80 | (v >> 7));
        out += char(v & 0x7F);
    } else if (v < 0x200000) {
        out += char(0x80 | (v >> 14));
        out += char(0x80 | ((v >> 7) & 0x7F));
        out += char(v & 0x7F);
    } else {
        out += char(0x80 | (v >> 22));
        out += char(0x80 | ((v >> 15) & 0x7F));
        out += char(0x80 | ((v >> 8) & 0x7F));
        out += char(v & 0xFF);
    }
    return out;
}

// An inline AMF3 text (no marker).
std::string text(const std::string& s) { return u29(std::uint32_t(s.size()) << 1 | 1) + s; }

// A dense AMF3 array of the given items, encoded.
std::string array(std::size_t count, const std::string& items)
{
    return hex("09") + u29(std::uint32_t(count) << 1 | 1) + hex("01") + items;
}

// count objects of one sealed trait: names distinct, each `length` bytes;
// the first object writes the trait, the others refer to it. Values are null.
std::string sealedObjects(std::size_t names, std::size_t length, std::size_t count)
{
    std::string items = hex("0a") + u29(std::uint32_t(names) << 4 | 3) + hex("01");
    for (std::size_t i = 0; i < names; ++i) {
        std::string n = std::to_string(i);
        items += text(std::string(length - n.size(), 'n') + n);
    }
    items += std::string(names, '\x01');
    for (std::size_t k = 1; k < count; ++k)
        items += hex("0a 01") + std::string(names, '\x01');
    return array(count, items);
}

// The same object of `members` members, then count - 1 references to it.
std::string referencedObject(std::size_t members, std::size_t count)
{
    Value o = Value::object();
    for (std::size_t i = 0; i < members; ++i)
        o["member" + std::to_string(i)] = int(i);
    std::string items = Amf3Writer::encode(o);
    for (std::size_t k = 1; k < count; ++k)
        items += hex("0a 02"); // object 1: the array is object 0
    return array(count, items);
}

// One text, then count - 1 references to it.
std::string referencedText(const std::string& s, std::size_t count)
{
    std::string items = hex("06") + text(s);
    for (std::size_t k = 1; k < count; ++k)
        items += hex("06 00");
    return array(count, items);
}

Value schoolRows(int count)
{
    Value rows = Value::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"id", 1000 + i}, {"name", "第" + std::to_string(i) + "中学"}, {"created", 1767225600},
            {"code", "S" + std::to_string(i)}, {"parentId", 33}, {"status", 1}, {"sequence", i}, {"level", 4},
            {"displayorder", 0}, {"provinceId", 4}, {"cityId", 33}, {"countyId", 330 + i % 7}, {"updated", 0},
            {"page", ""}});
    return rows;
}

struct Decoded {
    Value value;
    std::size_t peak = 0;    // heap bytes this thread held at most while decoding
    std::size_t charged = 0; // what the decoder charged to the input's budget
    std::size_t probes = 0;  // member names compared
};

Decoded decodeAmf3(const std::string& bytes)
{
    Decoded d;
    AmfInput in(bytes);
    live = peak = 0;
    counting = true;
    try {
        d.value = Amf3Reader(in).read();
    } catch (...) {
        counting = false;
        throw;
    }
    counting = false;
    d.peak = static_cast<std::size_t>(peak);
    d.charged = in.spent();
    d.probes = in.probes();
    return d;
}

} // namespace

TEST(AmfCost, ObjectsArePutTogetherInWorkLinearInTheirMembers)
{
    constexpr std::size_t n = 20000;
    Value wide = Value::object();
    for (std::size_t i = 0; i < n; ++i)
        wide["m" + std::to_string(i)] = int(i);
    std::string mixed = hex("09") + u29(std::uint32_t(n) << 1 | 1) + hex("03") + "k" + hex("04 01 01");
    for (std::size_t i = 0; i < n; ++i)
        mixed += hex("04 05");
    std::string amf0 = hex("08 00 00 00 00"); // a mixed array: the count is only a hint
    for (std::size_t i = 0; i < n; ++i) {
        std::string name = "m" + std::to_string(i);
        amf0 += char(0) + std::string(1, char(name.size())) + name + hex("05");
    }
    amf0 += hex("00 00 09");
    struct Case {
        const char* name;
        std::string bytes;
        bool amf0;
        std::size_t members;
    } cases[] = {
        {"dynamic object", Amf3Writer::encode(wide), false, n},
        {"array with an associative part", mixed, false, n + 1},
        {"sealed object", sealedObjects(n, 8, 1), false, n},
        {"AMF0 mixed array", amf0, true, n},
    };
    for (const auto& c : cases) {
        AmfInput in(c.bytes);
        Value v = c.amf0 ? Amf0Reader(in).read() : Amf3Reader(in).read();
        const Value& object = v.is_array() ? v[0] : v;
        EXPECT_EQ(object.size(), c.members) << c.name;
        // Walking the members before each new one would compare n * n / 2 names.
        EXPECT_LE(in.probes(), 2 * c.members) << c.name;
    }
}

TEST(AmfCost, ANameSeenAgainKeepsItsPlaceAndTakesTheLaterValue)
{
    std::string many;
    for (int i = 0; i < 100; ++i)
        many += text("m" + std::to_string(i)) + hex("04") + char(i);
    Value manyExpected = Value::object();
    for (int i = 0; i < 100; ++i)
        manyExpected["m" + std::to_string(i)] = i;
    manyExpected["m5"] = 77;
    manyExpected["m99"] = 78;
    struct Case {
        const char* name;
        std::string bytes;
        Value expected;
    } cases[] = {
        {"few dynamic members", hex("0a 0b 01 03") + "a" + hex("04 01 03") + "b" + hex("04 02 00 04 03 01"),
            Value::parse(R"({"a":3,"b":2})")},
        {"many dynamic members", hex("0a 0b 01") + many + text("m5") + hex("04 4d") + text("m99") + hex("04 4e 01"),
            manyExpected},
        {"sealed, then dynamic", hex("0a 1b 01 03") + "x" + hex("04 05 03") + "y" + hex("04 06 00 04 07 01"),
            Value::parse(R"({"x":7,"y":6})")},
        {"associative part, then items", hex("09 07 03") + "1" + hex("04 09 01 04 01 04 02 04 03"),
            Value::parse(R"({"1":2,"0":1,"2":3})")},
    };
    for (const auto& c : cases) {
        Value v = Amf3Reader::decode(c.bytes);
        EXPECT_EQ(v.dump(), c.expected.dump()) << c.name; // dump() shows the order too
    }
    std::string amf0 = hex("03 00 01") + "a" + hex("01 00 00 01") + "b" + hex("01 00 00 01") + "a" + hex("01 01 00 00 09");
    AmfInput in(amf0);
    EXPECT_EQ(Amf0Reader(in).read().dump(), R"({"a":true,"b":false})");
}

TEST(AmfCost, TheChargeCoversTheMemoryTheValuesTake)
{
    // Each of these stays within the budget; what the decoder charged must
    // cover what it took (twice, for the vectors' growth and the table copies).
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"rows from the writer", Amf3Writer::encode(schoolRows(500))},
        {"long text referenced", referencedText(std::string(300, 't'), 5000)},
        {"short text referenced", referencedText("ab", 50000)},
        {"long names of a trait on many objects", sealedObjects(20, 500, 1000)},
        {"object referenced", referencedObject(100, 1000)},
        {"long dynamic names", Amf3Writer::encode([] {
             Value o = Value::object();
             for (int i = 0; i < 5000; ++i)
                 o[std::string(40, 'k') + std::to_string(i)] = nullptr;
             return o;
         }())},
    };
    for (const auto& c : cases) {
        Decoded d = decodeAmf3(c.bytes);
        EXPECT_LE(d.peak, 2 * d.charged + 65536) << c.name << ": " << c.bytes.size() << " bytes in";
    }
}

TEST(AmfCost, TheBudgetStopsReferencesThatWouldOutgrowIt)
{
    // Under 100 KB each; what they would become is far beyond the 16 MB floor
    // of the budget.
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t wouldTake; // bytes of text alone
    } cases[] = {
        {"long names of a trait on many objects", sealedObjects(20, 1000, 2000), 20 * 1000 * 2000},
        {"long text referenced", referencedText(std::string(1000, 't'), 40000), 1000 * 40000},
        {"object referenced", referencedObject(200, 20000), 200 * 7 * 20000},
    };
    for (const auto& c : cases) {
        ASSERT_LT(c.bytes.size(), 100000u) << c.name;
        ASSERT_GT(c.wouldTake, AmfInput(c.bytes).budget()) << c.name;
        try {
            Decoded d = decodeAmf3(c.bytes);
            ADD_FAILURE() << c.name << " decoded, taking " << d.peak << " bytes for a charge of " << d.charged;
        } catch (const AmfError& e) {
            EXPECT_NE(std::string(e.what()).find("budget"), std::string::npos) << c.name << ": " << e.what();
        }
    }
}
