/*
 * Fixes the XML formats of speech requests and results. A request is read by parse or built by
 * fromReading from a reading text, and toXml must write it so that parse gives the same content
 * back. In a request, texts holds the alternatives and words holds each of them split into words,
 * at the same index. Results are checked as text and by walking the parsed document.
 */
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechResult.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

using kx::SpeechRequest;
using kx::SpeechResult;

TEST(SpeechRequestTest, ReadsBothRequestsAsTheRowSendsThem)
{
    SpeechRequest one;
    ASSERT_TRUE(SpeechRequest::parse(
        R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number><string>Hello Tom How are you</string></arguments></invoke>)",
        one));
    EXPECT_FALSE(one.multipleChoice);
    EXPECT_EQ(one.words, (std::vector<std::vector<std::string>>{{"Hello", "Tom", "How", "are", "you"}}));

    SpeechRequest choice;
    ASSERT_TRUE(SpeechRequest::parse(
        R"(<invoke name="SpMultipleChoice" returntype="xml"><arguments><number>10</number><array><property id="0"><string>Yes I am</string></property><property id="1"><string>No I'm not</string></property></array></arguments></invoke>)",
        choice));
    EXPECT_TRUE(choice.multipleChoice);
    EXPECT_EQ(choice.texts, (std::vector<std::string>{"Yes I am", "No I'm not"}));
    EXPECT_EQ(choice.words[1].size(), 3u);
}

TEST(SpeechRequestTest, TextsWithXmlCharactersAreTakenAsCharacters)
{
    // The row places "&", "<" and ">" into the request unescaped.
    SpeechRequest r;
    ASSERT_TRUE(SpeechRequest::parse(
        R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number><string>Tom & Jerry <3 > me &amp; you</string></arguments></invoke>)",
        r));
    // A bare "&" and "<3" are not well-formed XML, yet they survive, while the already escaped
    // "&amp;" still becomes one "&".
    EXPECT_EQ(r.texts[0], "Tom & Jerry <3 > me & you");
    // Markup inside a text cannot add alternatives.
    ASSERT_TRUE(SpeechRequest::parse(
        R"(<invoke name="SpMultipleChoice" returntype="xml"><arguments><number>10</number><array><property id="0"><string>a </string></property><property id="9"><string>b</string></property><property id="1"><string>c</string></property></array></arguments></invoke>)",
        r));
    // The ids arrive as 0, 9, 1, so "c" moves ahead of "b". The space after "a" is kept, and since
    // r was filled by the parse before, its old text must be gone.
    EXPECT_EQ(r.texts, (std::vector<std::string>{"a ", "c", "b"})) << "ordered by id";
}

TEST(SpeechRequestTest, RejectsWhatIsNoRequest)
{
    SpeechRequest r;
    std::string error;
    // Four ways to fail: nothing at all, text that is no XML, an invoke with another name, and a
    // multiple choice whose array is empty.
    for (const char* bad : {"", "AudioFailure", "<invoke name=\"Other\"/>",
                            "<invoke name=\"SpMultipleChoice\"><arguments><array/></arguments></invoke>"}) {
        EXPECT_FALSE(SpeechRequest::parse(bad, r, &error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(SpeechRequestTest, ReadingBecomesTheRequestAndBack)
{
    SpeechRequest one = SpeechRequest::fromReading("Hello, Tom! How are you? A well-known dog-house.");
    EXPECT_FALSE(one.multipleChoice);
    // In a single sentence the punctuation goes and a hyphen becomes a space, so "well-known"
    // counts as two words.
    EXPECT_EQ(one.texts[0], "Hello Tom How are you A well known dog house");
    SpeechRequest back;
    ASSERT_TRUE(SpeechRequest::parse(one.toXml(), back));
    EXPECT_EQ(back.words, one.words);

    SpeechRequest choice = SpeechRequest::fromReading("Yes, I am.|No, I'm not & well-known.");
    EXPECT_TRUE(choice.multipleChoice);
    // The bar separates the alternatives. Here the hyphen stays, unlike in the single sentence
    // above, and so does "&"; commas and full stops still go.
    EXPECT_EQ(choice.texts, (std::vector<std::string>{"Yes I am", "No I'm not & well-known"}));
    ASSERT_TRUE(SpeechRequest::parse(choice.toXml(), back));
    EXPECT_EQ(back.texts, choice.texts);
    // Although parse accepts a bare "&", toXml writes it escaped.
    EXPECT_NE(choice.toXml().find("&amp;"), std::string::npos);
}

TEST(SpeechResultTest, ResultsHaveTheShapeTheRowReads)
{
    const std::string one = SpeechResult::done(false, {10, 8}, 0, true);
    // The number after the array is the mean of the values: (10 + 8) / 2 = 9.
    EXPECT_EQ(one, R"(<invoke name="SpAnalyzeOneSentenceDone" returntype="xml"><arguments><number>10</number><array><property id="0"><number>10</number></property><property id="1"><number>8</number></property></array><number>9</number><number>1</number></arguments></invoke>)");

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(SpeechResult::done(true, {3, 4, 5}, 2, true).c_str()));
    pugi::xml_node invoke = doc.child("invoke");
    EXPECT_STREQ(invoke.attribute("name").value(), "SpMultiChoiceDone");
    std::vector<int> numbers;
    // Only direct children are visited, so the values inside the array are not collected here;
    // they are summed separately below.
    for (pugi::xml_node n : invoke.child("arguments").children("number"))
        numbers.push_back(n.text().as_int());
    // The last number is again the mean, (3 + 4 + 5) / 3 = 4.
    EXPECT_EQ(numbers, (std::vector<int>{10, 2, 4})) << "the second number names the alternative";
    int values = 0;
    for (pugi::xml_node p : invoke.child("arguments").child("array").children("property"))
        values += p.child("number").text().as_int();
    EXPECT_EQ(values, 12);

    // A request without words still answers an array the row can count (n = 0).
    EXPECT_NE(SpeechResult::done(false, {}, 0, false).find("array"), std::string::npos);
}
