/*
 * Pins the exact results of StringUtil's text helpers, mostly through small tables that a loop
 * runs through. The word comparison takes lists of words, so words() splits plain sentences for
 * it.
 */
#include "app/mobile/framework/util/StringUtil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<std::string> words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> out;
    // Any run of whitespace separates words, and an empty text gives an empty vector, as the cases
    // with "" need.
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

} // namespace

TEST(StringUtil, FilterExamples)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Hello,  world!", "Hello world"},
        {"Yes, I said.", "Yes I said"},
        {"It's a dog-house (big).", "It's a dog-house big"},
        {"A, B, C.", "A B  C"},          // the run after a one-letter word whose run was just folded stays
        {"I am  a  boy.", "I am a  boy"},
        {"  plain words  ", "plain words"},
        {"tab\tand\nline", "tab and line"},
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(StringUtil::filter(in), want) << in;
}

TEST(StringUtil, Trim)
{
    EXPECT_EQ(StringUtil::trim("  a b  "), "a b");
    EXPECT_EQ(StringUtil::trim("a\tb\n"), "ab");
    EXPECT_EQ(StringUtil::trim("xxaxx", "xy"), "a"); // only the first character counts
    EXPECT_EQ(StringUtil::trim("a \t"), "a ");       // ends are stripped before tabs go
    EXPECT_EQ(StringUtil::trimFront("--a-", "-"), "a-");
    EXPECT_EQ(StringUtil::trimBack("--a--", "-"), "--a");
    EXPECT_EQ(StringUtil::removeSpace(" a b c "), "abc");
    // Counts characters, not bytes: the one returned takes three bytes in UTF-8.
    EXPECT_EQ(StringUtil::stringToCharacter("班级"), "班");
}

TEST(StringUtil, SequenceAndLeadingZero)
{
    const std::pair<int, const char*> seq[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
                                               {11, "11th"}, {12, "12th"}, {13, "13th"},
                                               {21, "21th"}, {22, "22th"}, {0, "0th"}};
    for (const auto& [n, want] : seq)
        EXPECT_EQ(StringUtil::toSequence(n), want);
    EXPECT_EQ(StringUtil::leadingZero(7, 3), "007");
    EXPECT_EQ(StringUtil::leadingZero(-7, 3), "-7");
    // The width is a minimum, so a longer number is not cut.
    EXPECT_EQ(StringUtil::leadingZero(123, 2), "123");
    EXPECT_EQ(StringUtil::leadingZero(0, 2), "00");
    EXPECT_EQ(StringUtil::min(3, 2), 2);
}

TEST(StringUtil, FormatStrAndFormat)
{
    EXPECT_EQ(StringUtil::formatStr("%s has %d units", {"Book", 12.9}), "Book has 12 units");
    // Capital directives work like small ones. The text "-3.7" becomes a number cut towards zero,
    // -3, and follows the literal dash.
    EXPECT_EQ(StringUtil::formatStr("%S-%D", {"x", "-3.7"}), "x--3");
    // Every directive takes a parameter; unknown ones and "%%" write nothing.
    EXPECT_EQ(StringUtil::formatStr("a%%b%xc%s", {1, 2, "z"}), "abcz");
    // Above, "%%" uses up 1 and "%x" uses up 2, which leaves "z" for "%s". Here a lone "%" at the
    // end writes nothing.
    EXPECT_EQ(StringUtil::formatStr("100%", {}), "100");
    // 4294967297 is 2^32 + 1, so 1 is left.
    EXPECT_EQ(StringUtil::formatStr("%d", {4294967297.0}), "1"); // wraps to 32 bits
    EXPECT_EQ(StringUtil::format("{0} and {1}, {0} again", {"A", 2}), "A and 2, A again");
    EXPECT_EQ(StringUtil::format("{2} stays", {"A"}), "{2} stays");
}

TEST(StringUtil, LevenshteinExamples)
{
    struct Case {
        const char* source;
        const char* target;
        // One mark per source word: 0 if it is matched, 1 if not. Case is ignored, and a word
        // found only in the target gets no mark: from "a b c d" to "a c b d", b is dropped (1), c
        // and d match, and the b added later leaves no trace.
        std::vector<int> marks;
    };
    const Case cases[] = {
        {"I like red apples", "apples", {1, 1, 1, 0}},
        {"this is a good book", "this is good book", {0, 0, 1, 0, 0}},
        {"Good Morning Miss", "good morning miss", {0, 0, 0}},
        {"one two three", "", {1, 1, 1}},
        {"", "anything", {}},
        {"red apple", "red apples", {0, 1}},
        {"a b c d", "a c b d", {0, 1, 0, 0}}, // worked by hand through the table
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringUtil::LevenshteinDistance(words(c.source), words(c.target)), c.marks)
            << c.source << " / " << c.target;
}
