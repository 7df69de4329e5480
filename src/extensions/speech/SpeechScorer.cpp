/*
 * Splits an attempt between the caller, which keeps the take, and jobs handed to run_, which alone
 * touch the recogniser. The jobs must run in the order they were handed over: begin, feeds,
 * finish. answer() uses the same path with a run_ that executes each job on the spot.
 */
#include "extensions/speech/SpeechScorer.h"

#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/VoiceActivity.h"
#include "platform/runtime/Log.h"

namespace kx {

void SpeechScorer::begin()
{
    take_ = Take{};
    // Loading belongs in the job so that it happens where the recogniser lives. A failed load is
    // logged here and becomes the failure answer in score().
    run_([](Recogniser& r) {
        std::string info;
        if (!r.load(&info))
            kp::Log::line(info);
        r.begin();
        return std::string();
    });
}

void SpeechScorer::add(const std::int16_t* samples, std::size_t count)
{
    std::vector<std::int16_t> fresh;
    take_.add(samples, count, fresh);
    // The job owns its samples, since it may run after the caller's buffer has gone. Before speech
    // is found there is nothing to send and no job is made.
    if (!fresh.empty())
        run_([fresh = std::move(fresh)](Recogniser& r) {
            r.feed(fresh.data(), fresh.size());
            return std::string();
        });
}

std::future<std::string> SpeechScorer::finish(const SpeechRequest& request,
                                              std::shared_ptr<Recogniser::Outcome> detail,
                                              std::function<void(const std::string&)> done)
{
    // A recording whose speech the running voice check never caught still goes whole.
    std::vector<std::int16_t> rest;
    // flush() comes before scoredSamples(), which counts what was sent, and both come before the
    // take is emptied.
    take_.flush(rest);
    const std::size_t scored = take_.scoredSamples();
    take_ = Take{};
    // Everything is captured by value because the caller may start another attempt first. done
    // runs inside the job, so with a queued job the future becomes ready only after done returns.
    return run_([rest = std::move(rest), scored, request, detail = std::move(detail),
                 done = std::move(done)](Recogniser& r) {
        r.feed(rest.data(), rest.size());
        std::string answer = score(r, request, scored, detail.get());
        if (done)
            done(answer);
        return answer;
    });
}

std::string SpeechScorer::answer(Recogniser& recogniser, const std::vector<std::int16_t>& pcm,
                                 const SpeechRequest& request)
{
    // Checked before begin() could load the model, so the caller must have loaded it already.
    if (!recogniser.isLoaded() || !VoiceActivity::hasSpeech(pcm))
        return SpeechResult::AUDIO_FAILURE;
    SpeechScorer scorer([&recogniser](Job job) {
        std::promise<std::string> now;
        now.set_value(job(recogniser));
        return now.get_future();
    });
    scorer.begin();
    scorer.add(pcm.data(), pcm.size());
    return scorer.finish(request).get();
}

std::string SpeechScorer::score(Recogniser& recogniser, const SpeechRequest& request, std::size_t scoredSamples,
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
    // An incomplete alignment still yields word values; only the match flag drops to 0.
    return SpeechResult::done(request.multipleChoice, values, o.chosen, o.aligned);
}

} // namespace kx
