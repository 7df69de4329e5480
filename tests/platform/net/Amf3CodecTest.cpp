/*
 * Checks the AMF3 writer and reader against fixed bytes and against each other. Most tests run a
 * table of cases in a loop and put the value or the case name in the failure text. Values the
 * writer can produce go both ways; forms it does not produce are only decoded from handwritten
 * bytes. Malformed input and values that cannot be encoded must end in an AmfError.
 */
#include "AmfBytes.h"
#include "platform/net/Amf3Reader.h"
#include "platform/net/Amf3Writer.h"
#include "platform/net/AmfError.h"

#include <gtest/gtest.h>

using amftest::hex;
using amftest::toHex;
using kp::Amf3Reader;
using kp::Amf3Writer;
using kp::AmfError;
using kp::Value;

TEST(Amf3Codec, NumbersAtTheIntegerEdges)
{
    // An integer takes one to four bytes: seven bits in each of the first three, whose top bit
    // means that more follow, and eight in the fourth. So 128 is 1 * 128 + 0, written 81 00.
    // Negative numbers are 29-bit two's complement, which makes -1 all ones.
    struct Case {
        Value value;
        std::string bytes;
    } cases[] = {
        {0, "04 00"},
        {127, "04 7f"},
        {128, "04 81 00"},
        {16383, "04 ff 7f"},
        {16384, "04 81 80 00"},
        {268435455, "04 bf ff ff ff"},          // 2^28 - 1
        {-268435456, "04 c0 80 80 00"},         // -2^28
        {-1, "04 ff ff ff ff"},
        {268435456, "05 41 b0 00 00 00 00 00 00"}, // 2^28 no longer fits
        {-268435457, "05 c1 b0 00 00 01 00 00 00"},
        {0.5, "05 3f e0 00 00 00 00 00 00"},
        {1.0, "05 3f f0 00 00 00 00 00 00"},       // a double stays a double
    };
    for (const auto& c : cases) {
        std::string encoded = Amf3Writer::encode(c.value);
        // The expected text goes through hex and back to get the spacing of toHex, so both sides
        // can be compared as readable text.
        EXPECT_EQ(toHex(encoded), toHex(hex(c.bytes))) << c.value.dump();
        Value back = Amf3Reader::decode(encoded);
        // Checked apart from equality, since an integer and a double of the same value may compare
        // equal.
        EXPECT_EQ(back, c.value) << c.value.dump();
        // Outside the 29-bit range a number travels, and comes back, as a double.
        EXPECT_EQ(back.is_number_float(), c.bytes.starts_with("05")) << c.value.dump();
    }
}

TEST(Amf3Codec, AnswerObjectWithTraitReferenceIsByteExact)
{
    // Members are written in the order given here, not sorted: err_no stays ahead of err_msg, and
    // the expected bytes depend on it.
    Value answer = {{"err_no", "0"}, {"err_msg", ""}, {"results", {{"id", 7}, {"name", "张三"}}}};
    // The byte before an inline text is its UTF-8 length doubled plus one: err_no has 6 bytes,
    // giving 0d, and the two Chinese characters also take 6. The low bit marks inline content;
    // without it the number is a reference.
    std::string expected = hex("0a 0b 01") // dynamic anonymous object, traits inline
        + hex("0d") + "err_no" + hex("06 03") + "0"
        + hex("0f") + "err_msg" + hex("06 01")              // the empty string, never a reference
        + hex("0f") + "results" + hex("0a 01")              // traits reference 0
        + hex("05") + "id" + hex("04 07")
        + hex("09") + "name" + hex("06 0d e5 bc a0 e4 b8 89")
        + hex("01")                                         // end of results
        + hex("01");                                        // end of answer
    std::string encoded = Amf3Writer::encode(answer);
    EXPECT_EQ(toHex(encoded), toHex(expected));
    EXPECT_EQ(Amf3Reader::decode(encoded), answer);
}

TEST(Amf3Codec, RepeatedTextsBecomeReferences)
{
    Value v = Value::array({"ab", "ab", "", ""});
    // The second "ab" is 06 00, a reference to text 0. The empty text is written out both times
    // and takes no place in the table.
    EXPECT_EQ(toHex(Amf3Writer::encode(v)), toHex(hex("09 09 01 06 05") + "ab" + hex("06 00 06 01 06 01")));
    // A member name and a value share the table.
    Value o = {{"ab", "ab"}};
    EXPECT_EQ(toHex(Amf3Writer::encode(o)), toHex(hex("0a 0b 01 05") + "ab" + hex("06 00 01")));
}

TEST(Amf3Codec, RoundTripsOfEveryValueType)
{
    Value nested = {
        {"null", nullptr},
        {"false", false},
        {"true", true},
        {"int", -12345},
        {"double", 3.25},
        {"text", "Hello, 世界"},
        {"empty", ""},
        {"list", Value::array({1, "two", 3.5, Value::array(), Value::object()})},
        {"rows", Value::array({{{"id", 1}, {"name", "a"}}, {{"id", 2}, {"name", "b"}}})},
        {"bytes", Value::binary({0x00, 0xff, 0x10})},
        {"deep", {{"a", {{"b", {{"c", Value::array({true})}}}}}}},
    };
    // Each member goes alone first, so that a failure names the kind of value.
    for (const auto& [key, item] : nested.items()) {
        EXPECT_EQ(Amf3Reader::decode(Amf3Writer::encode(item)), item) << key;
    }
    // In one message the members share the reference tables, which the separate round trips cannot
    // try.
    EXPECT_EQ(Amf3Reader::decode(Amf3Writer::encode(nested)), nested);
}

TEST(Amf3Codec, DecodesTheTypesNoWriterProduces)
{
    struct Case {
        const char* name;
        // Arrays, objects, dates and byte arrays share one table, filled as they begin. The outer
        // array is entry 0 and its first element entry 1, so the reference to that element is 1
        // doubled, 02. Traits are numbered apart, from 0.
        std::string bytes;
        // Undefined becomes null, a date its plain number and XML its text. An array with named
        // members becomes an object whose dense elements are named by index, hence "0". The class
        // name of a typed object is dropped.
        Value expected;
    } cases[] = {
        {"undefined", hex("00"), nullptr},
        {"date", hex("08 01 42 6d 1a 94 a2 00 00 00"), 1000000000000LL},
        {"date reference", hex("09 05 01 08 01 40 8f 40 00 00 00 00 00 08 02"), Value::array({1000, 1000})},
        {"xml", hex("0b 09") + "<a/>", "<a/>"},
        {"xml document", hex("07 09") + "<b/>", "<b/>"},
        {"associative array", hex("09 03 03") + "k" + hex("04 01 01 04 02"), {{"k", 1}, {"0", 2}}},
        {"object reference", hex("09 05 01 0a 0b 01 03") + "a" + hex("04 01 01 0a 02"),
            Value::array({{{"a", 1}}, {{"a", 1}}})},
        {"sealed members", hex("0a 13 01 03") + "x" + hex("04 05"), {{"x", 5}}},
        {"sealed and dynamic, typed", hex("0a 1b 07") + "Pnt" + hex("03") + "x" + hex("04 05 03") + "y" + hex("04 06 01"),
            {{"x", 5}, {"y", 6}}},
        {"traits reference", hex("09 05 01 0a 13 01 03") + "x" + hex("04 05 0a 01 04 06"),
            Value::array({{{"x", 5}}, {{"x", 6}}})},
        {"byte array reference", hex("09 05 01 0c 05 01 02 0c 02"),
            Value::array({Value::binary({1, 2}), Value::binary({1, 2})})},
    };
    for (const auto& c : cases) {
        // Caught here so that one refused case does not keep the later ones from running.
        try {
            EXPECT_EQ(Amf3Reader::decode(c.bytes), c.expected) << c.name;
        } catch (const AmfError& e) {
            ADD_FAILURE() << c.name << ": " << e.what();
        }
    }
}

TEST(Amf3Codec, RefusesMalformedInputWithAClearError)
{
    std::string deep;
    for (int i = 0; i < 100; ++i)
        deep += hex("09 03 01");
    // A null in the innermost array completes the input, leaving the depth as the only reason to
    // refuse it.
    deep += hex("01");
    // Level k (object index k) holds level k-1 twice: 2^39 copies of a 1000-byte text.
    std::string bomb = hex("09") + char(40 << 1 | 1) + hex("01") + hex("09 03 01 06 8f 51") + std::string(1000, 'x');
    // Each round adds seven bytes: a two-element array whose elements both refer to the level
    // before. The input stays near 1300 bytes while its expansion doubles 39 times. At k = 40 the
    // reference is 39 doubled, 78, which still fits the single byte written here.
    for (int k = 2; k <= 40; ++k)
        bomb += hex("09 05 01 09") + char((k - 1) << 1) + hex("09") + char((k - 1) << 1);
    struct Case {
        const char* name;
        std::string bytes;
        // Must occur somewhere in the error text, so rewording a reader's message can fail a case
        // here.
        const char* message;
    } cases[] = {
        {"empty", "", "truncated"},
        {"truncated integer", hex("04 81"), "truncated"},
        {"truncated double", hex("05 3f e0"), "truncated"},
        {"truncated text", hex("06 0b") + "ab", "truncated"},
        {"bad marker", hex("20"), "bad AMF3 type marker"},
        {"vector", hex("0d 03 00 00 00 00 01"), "unsupported"},
        {"string reference out of range", hex("06 02"), "string reference"},
        {"object reference out of range", hex("0a 00"), "object reference"},
        {"traits reference out of range", hex("0a 05"), "traits reference"},
        {"self reference", hex("09 03 01 09 00"), "cycle"},
        {"externalizable", hex("0a 07 07") + "Foo", "externalizable object of class \"Foo\""},
        {"nesting", deep, "nested deeper"},
        {"text longer than the input", hex("06 ff ff ff 7f"), "truncated"},
        {"array longer than the input", hex("09 ff ff ff ff 01"), "truncated"},
        {"too many sealed names", hex("0a ff ff ff f3 01"), "truncated"},
        {"trailing bytes", hex("01 01"), "left after"},
        {"reference amplification", bomb, "budget"},
    };
    for (const auto& c : cases) {
        try {
            Amf3Reader::decode(c.bytes);
            // Reached only when decoding returns normally, which is a failure for every row.
            ADD_FAILURE() << c.name << " decoded";
        } catch (const AmfError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(Amf3Codec, WriterRefusesWhatAmf3CannotHold)
{
    // Each round wraps the list in another one-element list.
    Value tooDeep = Value::array();
    for (int i = 0; i < 100; ++i)
        tooDeep = Value::array({tooDeep});
    EXPECT_THROW(Amf3Writer::encode(tooDeep), AmfError);
    // An empty name marks the end of an object's members in AMF3, so a member called "" could not
    // be told from that end.
    EXPECT_THROW(Amf3Writer::encode(Value{{"", 1}}), AmfError);
}
