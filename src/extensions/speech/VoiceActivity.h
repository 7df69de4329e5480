#pragma once
// Energy-based voice activity on 10 ms frames. The noise floor is the 10th
// percentile of the frame energies heard so far, so steady noise never counts
// as speech; a frame is speech when it stands 10 dB above that floor and above
// an absolute gate.
#include <array>
#include <cstdint>
#include <vector>

namespace kx {

class VoiceActivity {
public:
    static constexpr int FRAME = 160;              // samples at 16 kHz
    static constexpr int MIN_SPEECH_MS = 150;      // less than this is no speech
    static constexpr int TRAILING_SILENCE_MS = 1200;

    void feed(const std::int16_t* samples, std::size_t count);

    int speechMs() const { return speechFrames_ * 10; }
    int firstSpeechFrame() const { return firstSpeech_; } // -1 before any speech frame
    int lastSpeechFrame() const { return speechFrames_ > 0 ? frames_ - silenceAfter_ - 1 : -1; }
    bool heardSpeech() const { return speechMs() >= MIN_SPEECH_MS; }
    // Speech was heard and has been followed by the trailing silence.
    bool ended() const { return heardSpeech() && silenceAfter_ * 10 >= TRAILING_SILENCE_MS; }

    // Whole-recording decision, with the floor of the whole recording.
    static bool hasSpeech(const std::vector<std::int16_t>& samples);

private:
    static int energyDb(const std::int16_t* frame); // -100..0 dBFS
    int floorDb() const;

    std::array<int, 101> histogram_{}; // frames per dB, index = -dB
    int frames_ = 0;
    int speechFrames_ = 0;
    int silenceAfter_ = 0; // frames since the last speech frame
    int firstSpeech_ = -1;
    std::vector<std::int16_t> partial_;
};

} // namespace kx
