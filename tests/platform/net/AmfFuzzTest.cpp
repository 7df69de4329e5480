// Seeded mutation of valid envelopes: every mutant decodes or raises AmfError,
// never crashes, hangs or allocates without bound (the sanitizer build runs it too).
#include "platform/net/Amf3Reader.h"
#include "platform/net/AmfError.h"
#include "platform/net/AmfPacket.h"

#include <gtest/gtest.h>

#include <random>

using kp::Amf3Reader;
using kp::AmfError;
using kp::AmfMessage;
using kp::AmfPacket;
using kp::Value;

namespace {
// Builds the three envelopes the mutations start from, each with one header and one message,
// encoded by the same AmfPacket that later decodes the mutants. Between them the values hold a
// negative number, a fraction, one integer beyond AMF3's 29-bit range, Chinese text, binary data,
// an empty array and a row used twice.
std::vector<std::string> seeds()
{
    Value login = {{"name", "zhang"}, {"password", "secret"}, {"syncTime", -1}, {"applicationId", 256}};
    Value row = {{"courseId", 12}, {"studentId", 7}, {"score", 88}, {"createTime", 1700000000}, {"syncTime", 0}};
    Value upload = {{"memberId", 7},
        {"data", {{"courseLog", Value::array({row, row})}, {"unitLog", Value::array()}}},
        {"applicationId", 256}, {"syncTime", 1700000001.5}};
    Value answer = {{"err_no", "0"}, {"err_msg", "用户名或密码错误"},
        {"results", {{"rows", Value::array({{{"id", 1}, {"name", "北京"}}, {{"id", 2}, {"name", "天津"}}})},
                        {"bytes", Value::binary({1, 2, 3})}}}};
    std::vector<std::string> out;
    for (const Value* v : {&login, &upload, &answer}) {
        AmfPacket p;
        p.headers.push_back({"h", true, {{"k", "v"}}});
        p.messages.push_back(AmfMessage{"Student.x", "/1", AmfPacket::arguments(v)});
        out.push_back(p.encode());
    }
    return out;
}
} // namespace

TEST(AmfFuzz, MutatedEnvelopesDecodeOrFailCleanly)
{
    // The fixed seed and the plain use of rng() % n give the same mutants on each run, so a
    // failure can be repeated. An extra rng() call anywhere in the loop changes all the mutants
    // after it.
    std::mt19937 rng(20270101);
    const auto corpus = seeds();
    int decoded = 0, refused = 0;
    for (int i = 0; i < 30000; ++i) {
        std::string bytes = corpus[i % corpus.size()];
        int edits = 1 + static_cast<int>(rng() % 4);
        // An erase, or a cut at position 0, can leave the text empty; without the check the next
        // rng() % bytes.size() would divide by zero.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            std::size_t at = rng() % bytes.size();
            switch (rng() % 5) {
            case 0: bytes[at] = static_cast<char>(rng()); break;
            case 1: bytes[at] ^= static_cast<char>(1 << (rng() % 8)); break;
            case 2: bytes.insert(at, 1, static_cast<char>(rng())); break;
            case 3: bytes.erase(at, 1); break;
            case 4: bytes.resize(at); break;
            }
        }
        try {
            AmfPacket p = AmfPacket::decode(bytes);
            for (const auto& m : p.messages)
                AmfPacket().messages.push_back(m); // decoded values are usable
            ++decoded;
        } catch (const AmfError&) {
            // Just AmfError counts as a refusal. Another exception type, such as std::bad_alloc,
            // leaves the test body and GoogleTest reports it as a failure.
            ++refused;
        }
        // The bare AMF3 reader sees the same bytes from an arbitrary offset.
        try {
            Amf3Reader::decode(std::string_view(bytes).substr(bytes.empty() ? 0 : rng() % bytes.size()));
        } catch (const AmfError&) {
        }
    }
    // Both outcomes must occur, or a decoder that refused everything, or accepted everything,
    // would pass.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(refused, 0);
}
