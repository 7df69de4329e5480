#pragma once
// A WAV file played in as if it were being recorded: 100 ms of samples every
// 100 ms of scheduler time (so a manual clock drives it in tests), then
// silence, as a microphone in a quiet room would give.
#include "extensions/speech/AudioInput.h"

#include "platform/runtime/Scheduler.h"

#include <vector>

namespace kx {

class FileInput : public AudioInput {
public:
    static constexpr int CHUNK_MS = 100;

    explicit FileInput(std::string path);
    ~FileInput() override;
    bool start(DataSink data, ErrorSink error, std::string* why) override;
    void stop() override;

private:
    void tick();

    std::string path_;
    std::vector<std::int16_t> samples_;
    std::size_t pos_ = 0;
    DataSink data_;
    kp::Scheduler::Id timer_ = 0;
};

} // namespace kx
