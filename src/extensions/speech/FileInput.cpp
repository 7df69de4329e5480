/*
 * Reads the whole WAV file in start() and then feeds the sink equal chunks from a repeating
 * scheduler timer. The timer runs on past the last sample until stop(), so the sink is never told
 * that the file has ended.
 */
#include "extensions/speech/FileInput.h"

#include "extensions/speech/WavFile.h"

#include <algorithm>

namespace kx {

FileInput::FileInput(std::string path) : path_(std::move(path)) {}

FileInput::~FileInput() { stop(); }

bool FileInput::start(DataSink data, ErrorSink, std::string* why)
{
    stop();
    std::string error;
    if (!WavFile::read(path_, samples_, &error)) {
        if (why)
            *why = error;
        return false;
    }
    pos_ = 0;
    data_ = std::move(data);
    timer_ = kp::Scheduler::instance().setInterval(CHUNK_MS, [this] { tick(); });
    return true;
}

void FileInput::tick()
{
    constexpr std::size_t chunk = WavFile::RATE * CHUNK_MS / 1000;
    std::vector<std::int16_t> buf(chunk, 0);
    // At 16 kHz a chunk is 16000 * 100 / 1000 = 1600 samples, so 4000 samples go out as 1600, 1600
    // and 800 plus 800 zeros.
    std::size_t n = pos_ < samples_.size() ? std::min(chunk, samples_.size() - pos_) : 0;
    std::copy_n(samples_.begin() + std::ptrdiff_t(pos_), n, buf.begin());
    pos_ += n;
    // The sink may stop this input; nothing of ours is touched after the call.
    DataSink sink = data_;
    sink(buf.data(), buf.size());
}

void FileInput::stop()
{
    if (timer_) {
        kp::Scheduler::instance().clear(timer_);
        timer_ = 0;
    }
}

} // namespace kx
