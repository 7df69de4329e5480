#pragma once
// Where a recording's samples come from (16 kHz mono 16-bit). Data and errors
// arrive on the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace kx {

class AudioInput {
public:
    using DataSink = std::function<void(const std::int16_t* samples, std::size_t count)>;
    using ErrorSink = std::function<void(const std::string& why)>;

    virtual ~AudioInput() = default;
    // False (with a reason) when recording cannot start at all.
    virtual bool start(DataSink data, ErrorSink error, std::string* why) = 0;
    virtual void stop() = 0;
};

} // namespace kx
