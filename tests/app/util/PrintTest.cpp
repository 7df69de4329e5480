/*
 * Captures the log around a call to print() and compares it line by line with the expected dump of
 * nested objects, arrays and plain values.
 */
#include "app/mobile/framework/util/print.h"

#include "platform/runtime/Log.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> printed(const kp::Value& v)
{
    kp::Log::startCapture();
    print(v);
    auto lines = kp::Log::captured();
    kp::Log::stopCapture();
    return lines;
}

} // namespace

TEST(Print, NestedObjectsIndentAndComeBack)
{
    // The keys are not in alphabetical order, so the list also pins printing in written order.
    const kp::Value v = kp::Value::parse(R"({"id": 7, "school": {"name": "一中", "area": {"city": 3}},
                                             "empty": {}, "name": "Ann", "ok": true, "n": null})");
    const std::vector<std::string> want = {
        "id : 7",
        "school : [object Object]",
        "----name : 一中",
        "----area : [object Object]",
        "--------city : 3",
        "empty : [object Object]", // empty: no further lines
        "name : Ann",
        "ok : true",
        "n : null",
    };
    EXPECT_EQ(printed(v), want);
}

TEST(Print, ArraysAndPlainValues)
{
    // An array's indexes serve as keys; a nested array shows its joined elements, then each one a
    // level deeper.
    EXPECT_EQ(printed(kp::Value::parse(R"([1, [2, 3]])")),
              (std::vector<std::string>{"0 : 1", "1 : 2,3", "----0 : 2", "----1 : 3"}));
    EXPECT_EQ(printed("hello"), std::vector<std::string>{"hello"});
    EXPECT_EQ(printed(2.5), std::vector<std::string>{"2.5"});
}
