#pragma once
// The native side of the speech extension: records an attempt (microphone, or
// a WAV file named by the "speechInput" setting), ends it on EndRecord or after
// trailing silence, leaves it as the temporary recording and answers
// GetResult; plays sound files with one player. The samples go to the
// recogniser's thread as they arrive, so their features are computed while the
// pupil speaks; once the recording ends, the alignment and the free phone loop
// decode at once, each on its own thread.
#include "extensions/speech/AudioInput.h"
#include "extensions/speech/AudioPlayer.h"
#include "extensions/speech/RecognitionWorker.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechScorer.h"
#include "extensions/speech/Take.h"
#include "platform/ext/NativeExtension.h"

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx {

class SpeechNative : public kp::NativeExtension {
public:
    static constexpr const char* EXTENSION_ID = "com.tavrin.nativeExtensions.SpeechAne";
    static constexpr int MAX_RECORD_MS = Take::MAX_MS; // a recording nobody ends stops here

    static void registerSide();

    // Where the latest attempt's WAV lies for the current device profile.
    static std::string temporaryRecordingPath();

    SpeechNative();
    ~SpeechNative() override;

    kp::Value call(const std::string& functionName, const std::vector<kp::Value>& args) override;
    void dispose() override;

    std::string init();
    void startRecord(const std::string& requestXml);
    void endRecord();
    std::optional<std::string> getResult();
    void playAudio(const std::string& file);
    void pauseAudio() { player_.pause(); }
    void resumeAudio() { player_.resume(); }
    void stopPlayAudio() { player_.stop(); }

    const AudioPlayer& player() const { return player_; }
    // How long the running attempt has recorded so far (0 when none runs).
    int recordedMs() const { return state_ == State::Recording ? int(scorer_.take().samples().size() * 1000 / 16000) : 0; }
    // The recogniser's detail of the latest result (words, frames, GOP), for the score tool.
    const Recogniser::Outcome& lastOutcome() const { return *outcome_; }

private:
    enum class State { Idle, Recording, Recognising, Done, Failed };

    void onSamples(const std::int16_t* samples, std::size_t count);
    void finishRecording();
    void fail(const std::string& why);
    void stopInput();

    State state_ = State::Idle;
    std::unique_ptr<AudioInput> input_;
    SpeechScorer scorer_;
    SpeechRequest request_;
    std::shared_ptr<Recogniser::Outcome> outcome_ = std::make_shared<Recogniser::Outcome>();
    std::future<std::string> pending_;
    std::string result_;
    AudioPlayer player_;
    std::unique_ptr<RecognitionWorker> worker_;
};

} // namespace kx
