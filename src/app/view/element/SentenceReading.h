#pragma once
// The texts that travel between a sentence row and the speech extension, and
// what the row makes of them: the request for a sentence's reading (one
// reading, or alternatives separated by "|"), its time limit, the score of a
// result and the sentence coloured word by word.
//
//   SentenceReading::request("Hello, Tom! How are you?")
//     -> <invoke name="SpAnalyzeOneSentence" ...><string>Hello Tom How are you</string>...
//   SentenceReading::timeLimit(...)  -> 10000
//   SentenceReading::score(result)   -> 0..100
//   SentenceReading::colour(record, result) -> "<span class='font'><span class='green'>Hello, </span>..."
#include <optional>
#include <string>
#include <vector>

class SentenceReading {
public:
    static constexpr int BASE_MS = 5000;
    static constexpr int PER_WORD_MS = 1000;
    static constexpr int MAX_MS = 30000;

    static constexpr const char* ONE_SENTENCE_DONE = "SpAnalyzeOneSentenceDone";
    static constexpr const char* MULTI_CHOICE_DONE = "SpMultiChoiceDone";
    static constexpr const char* AUDIO_FAILURE = "AudioFailure";
    static constexpr const char* AUDIO_RECORD_END = "AudioRecordEnd";

    static std::vector<std::string> alternatives(const std::string& record);
    static std::string request(const std::string& record);
    static int timeLimit(const std::string& record);

    // Whether a result carries word values ("...Done" with an array).
    static bool isScored(const std::string& result);
    // The word values of a result, each kept within 0 to 10; none when unreadable.
    static std::vector<int> values(const std::string& result);
    // The chosen alternative of a multiple-choice result, when readable.
    static std::optional<int> chosen(const std::string& result);
    // Whole part of the mean value times 10; 0 without values or when unscored.
    static int score(const std::string& result);

    // "red" 0-5, "blue" 6-7, "green" 8-10.
    static std::string styleClass(int value);
    // The tokens the colouring gives values to, in order.
    static std::vector<std::string> tokens(const std::string& record, const std::string& result);
    // The coloured sentence, or none when the result cannot colour it.
    static std::optional<std::string> colour(const std::string& record, const std::string& result);

    // Split at each single space (empty pieces kept).
    static std::vector<std::string> splitSpaces(const std::string& text);
};
