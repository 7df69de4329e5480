/*
 * Declares an input that owns its audio source and borrows the stream read from it; both are empty
 * before start() and after stop().
 */
#pragma once
// The default microphone through QAudioSource.
#include "extensions/speech/AudioInput.h"

#include <memory>

class QAudioSource;
class QIODevice;

namespace kx {

class MicrophoneInput : public AudioInput {
public:
    MicrophoneInput();
    ~MicrophoneInput() override;
    bool start(DataSink data, ErrorSink error, std::string* why) override;
    void stop() override;

private:
    std::unique_ptr<QAudioSource> source_;
    QIODevice* device_ = nullptr;
};

} // namespace kx
