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
};

} // namespace kx
