#pragma once
// The request of one attempt: one reading ("SpAnalyzeOneSentence") or a choice
// between alternatives ("SpMultipleChoice"), as the sentence row sends it.
#include <string>
#include <vector>

namespace kx {

class SpeechRequest {
public:
    static constexpr const char* ONE_SENTENCE = "SpAnalyzeOneSentence";
    static constexpr const char* MULTIPLE_CHOICE = "SpMultipleChoice";

    bool multipleChoice = false;
    std::vector<std::string> texts;              // one per alternative (one for a single reading)
    std::vector<std::vector<std::string>> words; // each text split at white space

    // False (with a reason) for a text that is neither request. Bare "&" and
    // "<" in the sentence texts are taken as characters, not markup.
    static bool parse(const std::string& xml, SpeechRequest& out, std::string* error = nullptr);

    // The request for a textbook reading, alternatives separated by "|": punctuation
    // becomes space, runs of space close up, a single reading's hyphens split words.
    static SpeechRequest fromReading(const std::string& reading);

    std::string toXml() const;
};

} // namespace kx
