// The speech request of a sentence, its time limit, the score of a result and
// the word colouring, as tables.
#include "PracticeFixture.h"

#include "app/view/element/SentenceReading.h"

#include <gtest/gtest.h>

using practicetest::multiChoiceDone;
using practicetest::oneSentenceDone;

namespace {

// Checks SentenceReading as plain functions from text to text or number, with no screen or engine.
// The helpers here build the expected request and colouring, while the recogniser's results come
// from the practice fixture's builders. Each table row is one case and carries its name or record
// into the failure message. one() escapes nothing, so a case with "&" passes "&amp;" itself.
std::string one(const std::string& text)
{
    return "<invoke name=\"SpAnalyzeOneSentence\" returntype=\"xml\"><arguments><number>10</number><string>" + text +
           "</string></arguments></invoke>";
}

// The token includes its trailing space, which belongs inside the span.
std::string span(const char* cls, const std::string& token) { return "<span class='" + std::string(cls) + "'>" + token + "</span>"; }

std::string coloured(const std::vector<std::string>& spans)
{
    std::string out = "<span class='font'>";
    for (const auto& s : spans)
        out += s;
    return out + "</span>";
}

} // namespace

TEST(Reading, RequestAndTimeLimit)
{
    struct Case {
        const char* record;
        std::string request;
        int limit;
    };
    std::string words25, words24;
    for (int i = 0; i < 25; ++i)
        words25 += (i ? " w" : "w") + std::to_string(i);
    // Cuts the last word, leaving w0 to w23. The cases keep pointers into both strings, so neither
    // may change after the table is built.
    words24 = words25.substr(0, words25.rfind(' '));
    // The limits fit 5000 ms plus 1000 for each piece between single spaces of the cleaned text:
    // five words give 10000, and the empty text counts as one piece, 6000. "A - B" becomes "A
    // B", whose three spaces make four pieces, 9000. A hyphen inside a word splits it in a single
    // sentence but stays in a choice.
    const std::vector<Case> cases = {
        {"Hello, Tom! How are you?", one("Hello Tom How are you"), 10000},
        {"", one(""), 6000},
        {"A - B", one("A   B"), 9000},
        {"Well ... done", one("Well done"), 7000},
        {"It is well-known.", one("It is well known"), 9000},
        {"Tom & Jerry", one("Tom &amp; Jerry"), 8000},
        {words24.c_str(), one(words24), 29000},
        {words25.c_str(), one(words25), 30000},
        {"Yes, I am.|No, I'm not.",
         "<invoke name=\"SpMultipleChoice\" returntype=\"xml\"><arguments><number>10</number><array>"
         "<property id=\"0\"><string>Yes I am</string></property>"
         "<property id=\"1\"><string>No I'm not</string></property></array></arguments></invoke>",
         8000},
        {"a well-known man|no",
         "<invoke name=\"SpMultipleChoice\" returntype=\"xml\"><arguments><number>10</number><array>"
         "<property id=\"0\"><string>a well-known man</string></property>"
         "<property id=\"1\"><string>no</string></property></array></arguments></invoke>",
         6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(SentenceReading::request(c.record), c.request);
        EXPECT_EQ(SentenceReading::timeLimit(c.record), c.limit);
    }
}

TEST(Reading, WordValuesGiveScoreAndColours)
{
    struct Case {
        const char* name;
        std::string record;
        std::string result;
        int score;
        // No value means that no colouring is made at all, which differs from a text coloured
        // black.
        std::optional<std::string> colouring;
    };
    const std::string hello = "Hello, Tom! How are you?";
    // The score is the mean of the values times ten, cut and not rounded: 10, 10, 9 give 96.67 and
    // so 96. Colours go by position: up to 5 red, 6 and 7 blue, from 8 green, and black for a
    // token without a value. "well-known fact" has two tokens, so 8 and 2 colour them and the 9
    // counts only in the score, 19 / 3 giving 63.
    const std::vector<Case> cases = {
        {"the worked example", hello, oneSentenceDone({9, 7, 4, 10, 8}), 76,
         coloured({span("green", "Hello, "), span("blue", "Tom! "), span("red", "How "), span("green", "are "),
                   span("green", "you? ")})},
        {"7 and 8", "Good morning", oneSentenceDone({7, 8}), 75, coloured({span("blue", "Good "), span("green", "morning ")})},
        {"10, 10, 9", "I am fine", oneSentenceDone({10, 10, 9}), 96,
         coloured({span("green", "I "), span("green", "am "), span("green", "fine ")})},
        {"all 10", "Nice to meet", oneSentenceDone({10, 10, 10}), 100,
         coloured({span("green", "Nice "), span("green", "to "), span("green", "meet ")})},
        {"band edges 5|6 and 7|8", "a b c d", oneSentenceDone({5, 6, 7, 8}), 65,
         coloured({span("red", "a "), span("blue", "b "), span("blue", "c "), span("green", "d ")})},
        {"lone hyphen joins the word before", "A - B", oneSentenceDone({9, 3}), 60,
         coloured({span("green", "A - "), span("red", "B ")})},
        {"leading ellipsis joins the word after", "... and then", oneSentenceDone({9, 3}), 60,
         coloured({span("green", "... and "), span("red", "then ")})},
        {"ellipsis", "Well ... done", oneSentenceDone({6, 9}), 75, coloured({span("blue", "Well ... "), span("green", "done ")})},
        {"hyphenated word: one token, two values", "well-known fact", oneSentenceDone({8, 2, 9}), 63,
         coloured({span("green", "well-known "), span("red", "fact ")})},
        {"second lone mark stays, without a value", "Hi , ! there", oneSentenceDone({9, 9}), 90,
         coloured({span("green", "Hi "), span("green", "! "), span("black", "there ")})},
        {"more values than tokens", "Hi there", oneSentenceDone({10, 10, 0}), 66,
         coloured({span("green", "Hi "), span("green", "there ")})},
        {"values kept within 0 to 10", "Hi", oneSentenceDone({12}), 100, coloured({span("green", "Hi ")})},
        {"empty array", "Hi", oneSentenceDone({}), 0, coloured({span("black", "Hi ")})},
        {"alternative read", "Yes, I am.|No, I'm not.", multiChoiceDone(1, {8, 6, 3}), 56,
         coloured({span("green", "No, "), span("blue", "I'm "), span("red", "not. ")})},
        {"no space after a mark in second place", "x|I, A. ok", multiChoiceDone(1, {9, 9, 9}), 90,
         coloured({span("green", "I,"), span("green", "A."), span("green", "ok ")})},
        {"alternative that does not exist", "Yes|No", multiChoiceDone(5, {9}), 90, std::nullopt},
        {"no array", "Hi", "<invoke name=\"SpAnalyzeOneSentenceDone\" returntype=\"xml\"></invoke>", 0, std::nullopt},
        {"no marker", "Hi", "<array><property id=\"0\"><number>9</number></property></array>", 0, std::nullopt},
        {"not XML", "Hi", "SpAnalyzeOneSentenceDone array <<", 0, coloured({span("black", "Hi ")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The score needs the result alone, so an alternative that does not exist still scores 90,
        // while colour() has no text to work on and returns nothing.
        EXPECT_EQ(SentenceReading::score(c.result), c.score);
        EXPECT_EQ(SentenceReading::colour(c.record, c.result), c.colouring);
    }
}
