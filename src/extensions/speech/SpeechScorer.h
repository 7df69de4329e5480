#pragma once
// One attempt's road from samples to the answer GetResult gives (the result
// XML, or "AudioFailure" when the recording held no speech or the recogniser
// is not ready). The extension walks it as the pupil speaks, its recogniser
// on a thread of its own; answer() walks the same road for a whole recording.
//   SpeechScorer s(run);   // run: where the recogniser's jobs go
//   s.begin();             // a new utterance
//   s.add(samples, n);     // as often as samples arrive
//   s.finish(request);     // the answer, once the recording has ended
#include "extensions/speech/Recogniser.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/Take.h"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace kx {

class SpeechScorer {
public:
    using Job = std::function<std::string(Recogniser&)>;
    // Runs a job on the recogniser, now or queued; the future gives its answer.
    using Run = std::function<std::future<std::string>(Job)>;

    explicit SpeechScorer(Run run) : run_(std::move(run)) {}

    // A new attempt: an empty take, and the recogniser (loaded first) opens an utterance.
    void begin();
    // Samples as they arrive; the recogniser gets its share of them at once.
    void add(const std::int16_t* samples, std::size_t count);
    const Take& take() const { return take_; }
    // The end: the rest of the share, then the answer. The caller has checked
    // the take for speech. detail, when given, gets the outcome; done, when
    // given, gets the answer where the job ran.
    std::future<std::string> finish(const SpeechRequest& request, std::shared_ptr<Recogniser::Outcome> detail = {},
                                    std::function<void(const std::string&)> done = {});

    // A whole recording at once, on the calling thread.
    static std::string answer(Recogniser& recogniser, const std::vector<std::int16_t>& pcm,
                              const SpeechRequest& request);

private:
    static std::string score(Recogniser& recogniser, const SpeechRequest& request, std::size_t scoredSamples,
                             Recogniser::Outcome* detail);

    Run run_;
    Take take_;
};

} // namespace kx
