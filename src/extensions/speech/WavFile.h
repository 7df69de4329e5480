#pragma once
// 16 kHz mono 16-bit PCM WAV files: the recogniser's input and the attempt's
// recording. Reading converts other PCM rates and channel counts.
#include <cstdint>
#include <string>
#include <vector>

namespace kx {

class WavFile {
public:
    static constexpr int RATE = 16000;
    static constexpr std::size_t HEADER_BYTES = 44;

    // False (with a reason) for a missing file or one that is not 8/16-bit PCM WAV.
    static bool read(const std::string& path, std::vector<std::int16_t>& samples, std::string* error = nullptr);

    // Writes a 44-byte header and the samples, through a temporary file that
    // replaces the target, so a reader never sees half a file. Creates the folder.
    static bool write(const std::string& path, const std::vector<std::int16_t>& samples);
};

} // namespace kx
