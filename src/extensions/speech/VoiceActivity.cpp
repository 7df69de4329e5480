/*
 * Turns samples into a whole-dB level per 160-sample frame and counts a frame as speech when it
 * clears both the gate and the noise floor. feed judges each frame as it arrives, against the
 * frames so far, and never revises a verdict. hasSpeech uses one floor for the finished recording,
 * so the two can disagree.
 */
#include "extensions/speech/VoiceActivity.h"

#include <algorithm>
#include <cmath>

namespace kx {

namespace {
constexpr int kGateDb = -50;
constexpr int kAboveFloorDb = 10;
} // namespace

int VoiceActivity::energyDb(const std::int16_t* frame)
{
    double sum = 0;
    for (int i = 0; i < FRAME; ++i)
        sum += double(frame[i]) * double(frame[i]);
    double rms = std::sqrt(sum / FRAME) / 32768.0;
    // Digital silence would send log10 to minus infinity; 1e-5 is -100 dB, the histogram's last
    // slot.
    if (rms <= 1e-5)
        return -100;
    return std::clamp(int(std::lround(20.0 * std::log10(rms))), -100, 0);
}

int VoiceActivity::floorDb() const
{
    // Below 20 frames the quietest one is the floor; at 50 it is the fifth quietest.
    int need = std::max(1, frames_ / 10), seen = 0;
    for (int i = 100; i >= 0; --i) { // from the quietest
        seen += histogram_[std::size_t(i)];
        if (seen >= need)
            return -i;
    }
    return -100;
}

void VoiceActivity::feed(const std::int16_t* samples, std::size_t count)
{
    partial_.insert(partial_.end(), samples, samples + count);
    std::size_t used = 0;
    for (; used + FRAME <= partial_.size(); used += FRAME) {
        int e = energyDb(partial_.data() + used);
        // Counted before floorDb() runs, so the very first frame is its own floor and cannot be
        // speech.
        ++histogram_[std::size_t(-e)];
        ++frames_;
        if (e >= kGateDb && e >= floorDb() + kAboveFloorDb) {
            if (firstSpeech_ < 0)
                firstSpeech_ = frames_ - 1;
            ++speechFrames_;
            silenceAfter_ = 0;
        } else {
            ++silenceAfter_;
        }
    }
    // A remainder under 160 samples waits for the next call.
    partial_.erase(partial_.begin(), partial_.begin() + std::ptrdiff_t(used));
}

bool VoiceActivity::hasSpeech(const std::vector<std::int16_t>& samples)
{
    std::vector<int> energies;
    for (std::size_t i = 0; i + FRAME <= samples.size(); i += FRAME)
        energies.push_back(energyDb(samples.data() + i));
    if (energies.empty())
        return false;
    std::vector<int> sorted = energies;
    std::nth_element(sorted.begin(), sorted.begin() + std::ptrdiff_t(sorted.size() / 10), sorted.end());
    int floor = sorted[sorted.size() / 10];
    auto speech = std::count_if(energies.begin(), energies.end(),
                                [&](int e) { return e >= kGateDb && e >= floor + kAboveFloorDb; });
    return speech * 10 >= MIN_SPEECH_MS;
}

} // namespace kx
