#pragma once
// From a recording and its request to the answer GetResult gives: the result
// XML, or "AudioFailure" when the recording held no speech or the recogniser
// is not ready.
#include "extensions/speech/Recogniser.h"
#include "extensions/speech/SpeechRequest.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

class SpeechScorer {
public:
    static std::string answer(Recogniser& recogniser, const std::vector<std::int16_t>& pcm,
                              const SpeechRequest& request);
    // The answer for the utterance fed to the recogniser since begin(), of
    // which scoredSamples count (Take::scoredSamples); the caller has checked
    // the recording for speech. detail, when given, gets the outcome.
    static std::string finish(Recogniser& recogniser, const SpeechRequest& request, std::size_t scoredSamples,
                              Recogniser::Outcome* detail = nullptr);
};

} // namespace kx
