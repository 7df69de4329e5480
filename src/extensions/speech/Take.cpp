/*
 * Collects an attempt's samples, runs the voice check over them and passes on the part the
 * recogniser should hear. Nothing is passed on until speech is found; then it starts a little
 * before the onset and continues chunk by chunk.
 */
#include "extensions/speech/Take.h"

#include "extensions/speech/WavFile.h"

#include <algorithm>

namespace kx {

namespace {
constexpr std::size_t kCap = std::size_t(WavFile::RATE) * Take::MAX_MS / 1000;
constexpr std::size_t kLead = std::size_t(WavFile::RATE) * Take::LEAD_MS / 1000;
constexpr std::size_t kFrame = VoiceActivity::FRAME;
constexpr std::size_t kTail = std::size_t(WavFile::RATE) * Take::TAIL_MS / 1000;
} // namespace

bool Take::full() const { return samples_.size() >= kCap; }

void Take::add(const std::int16_t* samples, std::size_t count, std::vector<std::int16_t>& forRecogniser)
{
    // The inner min keeps the unsigned subtraction from wrapping; samples beyond the cap are
    // dropped.
    count = std::min(count, kCap - std::min(kCap, samples_.size()));
    if (count == 0)
        return;
    // Frame by frame, so the recording ends on the very frame that completes
    // the trailing silence however the input chunks its samples.
    while (count > 0 && !ended()) {
        // Stops at the next frame boundary: with frames of 160 samples and 100 left over in the
        // last one, at most 60 are taken.
        const std::size_t n = std::min(count, kFrame - samples_.size() % kFrame);
        samples_.insert(samples_.end(), samples, samples + n);
        vad_.feed(samples, n);
        samples += n;
        count -= n;
    }
    if (!sending_ && vad_.firstSpeechFrame() >= 0) {
        sending_ = true;
        const std::size_t onset = std::size_t(vad_.firstSpeechFrame()) * VoiceActivity::FRAME;
        // With an onset at 8000 and a lead of 3200, sending starts at 4800; an onset within the
        // lead starts at 0. origin_ keeps that start, while sent_ moves on past the last sample
        // sent.
        sent_ = onset > kLead ? onset - kLead : 0;
        origin_ = sent_;
    }
    if (sending_) {
        forRecogniser.insert(forRecogniser.end(), samples_.begin() + std::ptrdiff_t(sent_), samples_.end());
        sent_ = samples_.size();
    }
}

void Take::flush(std::vector<std::int16_t>& forRecogniser)
{
    // add() has already passed on everything if sending began.
    if (sending_)
        return;
    sending_ = true;
    origin_ = 0;
    forRecogniser.insert(forRecogniser.end(), samples_.begin(), samples_.end());
    sent_ = samples_.size();
}

// Counted from origin_, since the recogniser never saw the samples before it. If speech plus tail
// ends at 19200 and origin_ is 4800, 14400 are scored, or fewer if fewer were sent.
std::size_t Take::scoredSamples() const
{
    const std::size_t sent = sent_ - std::min(sent_, origin_);
    if (vad_.lastSpeechFrame() < 0)
        return sent;
    const std::size_t end = std::size_t(vad_.lastSpeechFrame() + 1) * VoiceActivity::FRAME + kTail;
    return std::min(sent, end - std::min(end, origin_));
}

} // namespace kx
