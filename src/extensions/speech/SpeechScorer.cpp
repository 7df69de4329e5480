#include "extensions/speech/SpeechScorer.h"

#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/Take.h"
#include "extensions/speech/VoiceActivity.h"

namespace kx {

std::string SpeechScorer::answer(Recogniser& recogniser, const std::vector<std::int16_t>& pcm,
                                 const SpeechRequest& request)
{
    if (!recogniser.isLoaded() || !VoiceActivity::hasSpeech(pcm))
        return SpeechResult::AUDIO_FAILURE;
    // The share of the recording the extension would score.
    Take take;
    std::vector<std::int16_t> share;
    take.add(pcm.data(), pcm.size(), share);
    take.flush(share);
    recogniser.begin();
    recogniser.feed(share.data(), share.size());
    return finish(recogniser, request, take.scoredSamples());
}

std::string SpeechScorer::finish(Recogniser& recogniser, const SpeechRequest& request, std::size_t scoredSamples,
                                 Recogniser::Outcome* detail)
{
    if (!recogniser.isLoaded())
        return SpeechResult::AUDIO_FAILURE;
    Recogniser::Outcome o = recogniser.finish(request.words, scoredSamples);
    if (detail)
        *detail = o;
    std::vector<int> values;
    for (const auto& w : o.words)
        values.push_back(w.value);
    return SpeechResult::done(request.multipleChoice, values, o.chosen, o.aligned);
}

} // namespace kx
