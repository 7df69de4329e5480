/*
 * Checks AMF envelopes in both directions: requests are encoded and compared with bytes written
 * out by hand, and hand-made or re-encoded bytes are decoded and compared by value. An envelope is
 * a version, counted headers and counted messages, each message carrying a target, a response
 * name, a length and a body. A body starts in AMF0 and may switch to AMF3 at marker 11. The last
 * two tests cover refusals: a memory budget that all values of an envelope share, and envelopes
 * that are cut short or malformed.
 */
#include "AmfBytes.h"
#include "platform/net/AmfError.h"
#include "platform/net/AmfPacket.h"

#include <gtest/gtest.h>

using amftest::hex;
using amftest::toHex;
using kp::AmfError;
using kp::AmfMessage;
using kp::AmfPacket;
using kp::Value;

namespace {
// Makes an envelope with a single message. A null argument is allowed and stands for a call
// without arguments, whose body becomes an empty strict array.
AmfPacket call(const std::string& target, const std::string& response, const Value* argument)
{
    AmfPacket p;
    p.messages.push_back(AmfMessage{target, response, AmfPacket::arguments(argument)});
    return p;
}
} // namespace

TEST(AmfPacket, LoginRequestIsByteExact)
{
    Value arg = {{"name", "zhang"}, {"password", "secret"}, {"syncTime", 0}, {"applicationId", 256}};
    // An inline AMF3 text starts with its length times two plus one: "name" gives 4 * 2 + 1 = 09,
    // "password" 8 * 2 + 1 = 11 in hex. Integers take seven bits a byte with the high bit meaning
    // more follows, so 256 = 2 * 128 + 0 is written 82 00. The members must come out in the order
    // they were set.
    std::string body = hex("0a 00 00 00 01") // strict array of one argument
        + hex("11")                          // switch to AMF3
        + hex("0a 0b 01")
        + hex("09") + "name" + hex("06 0b") + "zhang"
        + hex("11") + "password" + hex("06 0d") + "secret"
        + hex("11") + "syncTime" + hex("04 00")
        + hex("1b") + "applicationId" + hex("04 82 00")
        + hex("01");
    ASSERT_EQ(body.size(), 0x43u);
    // Version 3, no headers, one message. Target and response carry two-byte lengths (0d is the 13
    // bytes of "Student.login"), the body a four-byte one, which is why the body's size is pinned
    // to 43 hex first.
    std::string expected = hex("00 03 00 00 00 01")
        + hex("00 0d") + "Student.login"
        + hex("00 02") + "/1"
        + hex("00 00 00 43") + body;
    AmfPacket p = call("Student.login", "/1", &arg);
    std::string encoded = p.encode();
    EXPECT_EQ(toHex(encoded), toHex(expected));

    AmfPacket back = AmfPacket::decode(encoded);
    ASSERT_EQ(back.messages.size(), 1u);
    EXPECT_EQ(back.version, 3);
    EXPECT_EQ(back.messages[0].target, "Student.login");
    EXPECT_EQ(back.messages[0].response, "/1");
    // Decoding keeps the strict array around the argument, so the body is a list of one and not
    // the object itself.
    EXPECT_EQ(back.messages[0].body, Value::array({arg}));
}

TEST(AmfPacket, CallWithoutArgumentSendsAnEmptyStrictArray)
{
    std::string encoded = call("Student.getProvince", "/2", nullptr).encode();
    std::string expected = hex("00 03 00 00 00 01 00 13") + "Student.getProvince" + hex("00 02") + "/2"
        + hex("00 00 00 05 0a 00 00 00 00");
    EXPECT_EQ(toHex(encoded), toHex(expected));
    EXPECT_EQ(AmfPacket::decode(encoded).messages[0].body, Value::array());
}

TEST(AmfPacket, ReadsUnknownAndWrongBodyLengthsAndHeaders)
{
    Value answer = {{"err_no", "0"}};
    std::string amf3 = hex("11 0a 0b 01 0d") + "err_no" + hex("06 03") + "0" + hex("01");
    // Unknown, zero and 4096: none is the body's real size. The second message follows directly on
    // the first, so the decoder can find it only by reading the first value to its own end.
    for (const char* length : {"ff ff ff ff", "00 00 00 00", "00 00 10 00"}) {
        std::string bytes = hex("00 00")                                     // an AMF0 client's version
            + hex("00 01 00 04") + "auth" + hex("01 ff ff ff ff 02 00 03") + "abc" // a header with an AMF0 text
            + hex("00 02")
            + hex("00 0b") + "/1/onResult" + hex("00 04") + "null" + hex(length) + amf3
            + hex("00 0b") + "/2/onStatus" + hex("00 04") + "null" + hex(length)
            + hex("03 00 04") + "code" + hex("02 00 01") + "X" + hex("00 00 09"); // an AMF0 object
        AmfPacket p = AmfPacket::decode(bytes);
        ASSERT_EQ(p.headers.size(), 1u);
        EXPECT_EQ(p.headers[0].name, "auth");
        EXPECT_TRUE(p.headers[0].mustUnderstand);
        EXPECT_EQ(p.headers[0].value, "abc");
        ASSERT_EQ(p.messages.size(), 2u);
        EXPECT_EQ(p.messages[0].target, "/1/onResult");
        EXPECT_EQ(p.messages[0].body, answer);
        EXPECT_EQ(p.messages[1].body, Value({{"code", "X"}}));
    }
}

TEST(AmfPacket, AnswerRoundTripWithHeaders)
{
    AmfPacket p;
    p.headers.push_back({"Credentials", false, {{"userid", "u"}}});
    p.messages.push_back(AmfMessage{"/7/onResult", "null", {{"err_no", "0"}, {"results", {{"url", "http://h/x.zip"}}}}});
    AmfPacket back = AmfPacket::decode(p.encode());
    ASSERT_EQ(back.headers.size(), 1u);
    EXPECT_EQ(back.headers[0].value, p.headers[0].value);
    EXPECT_EQ(back.messages[0].body, p.messages[0].body);
}

TEST(AmfPacket, OneBudgetForAllValuesOfAnEnvelope)
{
    // Each item alone stays under the budget (about 2^12 copies of 1000 bytes); sixteen of them do not.
    std::string item = hex("11 09") + char(12 << 1 | 1) + hex("01 09 03 01 06 8f 51") + std::string(1000, 'x');
    // The outer array is object 0 and the one holding the text is object 1. Array k then refers
    // twice to array k - 1 and so doubles it: array 2 stands for 2 texts, array 12 for 2048. All
    // twelve together come to 4095 copies, about 4 MB out of little more than 1 KB of input.
    for (int k = 2; k <= 12; ++k)
        item += hex("09 05 01 09") + char((k - 1) << 1) + hex("09") + char((k - 1) << 1);
    // Repeats the item in one strict array. The count is written into a single byte, and the body
    // length is given as unknown so that it need not be worked out.
    auto envelope = [&](int items) {
        std::string body = hex("0a 00 00 00") + char(items);
        for (int i = 0; i < items; ++i)
            body += item;
        return hex("00 03 00 00 00 01 00 01") + "a" + hex("00 02") + "/1" + hex("ff ff ff ff") + body;
    };
    // One item has to decode, which shows that the refusal of sixteen comes from their sum and not
    // from the item's form.
    EXPECT_NO_THROW(AmfPacket::decode(envelope(1)));
    try {
        AmfPacket::decode(envelope(16));
        ADD_FAILURE() << "decoded";
    } catch (const AmfError& e) {
        // Malformed input raises AmfError too, so the text is checked to tell a spent budget from
        // a parse error.
        EXPECT_NE(std::string(e.what()).find("budget"), std::string::npos) << e.what();
    }
}

TEST(AmfPacket, RefusesBrokenEnvelopes)
{
    std::string good = call("Student.login", "/1", nullptr).encode();
    EXPECT_THROW(AmfPacket::decode(hex("00 07 00 00 00 00")), AmfError); // unknown version
    // Tries each proper prefix, the empty one included. Wherever the cut falls, the decoder must
    // throw and not return a partly filled packet.
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_THROW(AmfPacket::decode(good.substr(0, cut)), AmfError) << cut;
    EXPECT_THROW(AmfPacket::decode(hex("00 03 00 00 00 01 00 01") + "a" + hex("00 01") + "b" + hex("00 00 00 01 04")),
        AmfError); // movie clip marker
}
