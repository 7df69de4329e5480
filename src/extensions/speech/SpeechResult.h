#pragma once
// The answers GetResult gives: the two state words and the result XML of a
// scored attempt.
#include <string>
#include <vector>

namespace kx {

class SpeechResult {
public:
    static constexpr const char* AUDIO_FAILURE = "AudioFailure";
    static constexpr const char* AUDIO_RECORD_END = "AudioRecordEnd";
    static constexpr const char* ONE_SENTENCE_DONE = "SpAnalyzeOneSentenceDone";
    static constexpr const char* MULTI_CHOICE_DONE = "SpMultiChoiceDone";

    // One reading: number 10, the word values, the overall value (rounded mean), and 1 when
    //              the reading matched the request from start to end, else 0.
    // Alternatives: number 10, the chosen alternative's word values, its position, the overall value.
    static std::string done(bool multipleChoice, const std::vector<int>& values, int chosen, bool matched);

    static int overall(const std::vector<int>& values);
};

} // namespace kx
