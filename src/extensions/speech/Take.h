#pragma once
// One attempt's samples as they arrive, from the microphone or a file alike:
// voice activity, when the recording ends (trailing silence after speech, or
// the length cap), and which samples reach the recogniser. The recogniser's
// share starts a little before the first speech, so how long the pupil waited
// before speaking never changes the values.
#include "extensions/speech/VoiceActivity.h"

#include <cstdint>
#include <vector>

namespace kx {

class Take {
public:
    static constexpr int MAX_MS = 60000;  // a recording nobody ends stops here
    static constexpr int LEAD_MS = 500;   // kept before the first speech frame
    static constexpr int TAIL_MS = 400;   // kept after the last speech frame

    // Adds samples (those past the cap are dropped) and appends to
    // forRecogniser the ones the recogniser gets now.
    void add(const std::int16_t* samples, std::size_t count, std::vector<std::int16_t>& forRecogniser);
    // At the end: a recording whose speech the running voice check never
    // caught still goes to the recogniser whole.
    void flush(std::vector<std::int16_t>& forRecogniser);

    // How many of the samples handed to the recogniser are scored: up to
    // TAIL_MS past the last speech frame, all when no speech frame was heard.
    std::size_t scoredSamples() const;

    bool ended() const { return vad_.ended() || full(); }
    bool full() const;
    bool hasSpeech() const { return VoiceActivity::hasSpeech(samples_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::vector<std::int16_t> samples_;
    VoiceActivity vad_;
    std::size_t sent_ = 0;   // samples handed to the recogniser so far (counted from the start)
    std::size_t origin_ = 0; // where the recogniser's share starts
    bool sending_ = false;
};

} // namespace kx
