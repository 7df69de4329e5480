#include "extensions/speech/SpeechScorer.h"

#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/VoiceActivity.h"

namespace kx {

std::string SpeechScorer::answer(Recogniser& recogniser, const std::vector<std::int16_t>& pcm,
                                 const SpeechRequest& request)
{
    if (!recogniser.isLoaded() || !VoiceActivity::hasSpeech(pcm))
        return SpeechResult::AUDIO_FAILURE;
    Recogniser::Outcome o = recogniser.assess(pcm, request.words);
    std::vector<int> values;
    for (const auto& w : o.words)
        values.push_back(w.value);
    return SpeechResult::done(request.multipleChoice, values, o.chosen, o.aligned);
}

} // namespace kx
