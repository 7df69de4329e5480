/*
 * Reads a WAV file by loading it whole, walking its chunks up to the sample data, averaging the
 * channels into one and resampling when the rate is not RATE. Writing builds the header and
 * samples in memory and then saves them in one go. Multi-byte values are assembled and split byte
 * by byte, so neither direction depends on the host's byte order or on alignment.
 */
#include "extensions/speech/WavFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstring>

namespace kx {

namespace {

std::uint32_t le32(const char* p)
{
    // Plain char may be signed; without the cast a byte above 127 would sign-extend and spoil the
    // higher bits.
    auto u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | std::uint32_t(u[1]) << 8 | std::uint32_t(u[2]) << 16 | std::uint32_t(u[3]) << 24;
}
std::uint16_t le16(const char* p)
{
    auto u = reinterpret_cast<const unsigned char*>(p);
    return std::uint16_t(u[0] | u[1] << 8);
}
void put32(QByteArray& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
void put16(QByteArray& b, std::uint16_t v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}
// Returns false so that a caller can report and leave in one statement; a null error just drops
// the reason.
bool fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

} // namespace

bool WavFile::read(const std::string& path, std::vector<std::int16_t>& samples, std::string* error)
{
    samples.clear();
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, "cannot open " + path);
    const QByteArray all = f.readAll();
    const char* d = all.constData();
    const qsizetype n = all.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return fail(error, "not a WAV file: " + path);

    // These stay zero when no usable "fmt " chunk comes before "data", and the checks after the
    // loop then refuse the file.
    int channels = 0, rate = 0, bits = 0, format = 0;
    const char* data = nullptr;
    std::size_t dataBytes = 0;
    for (qsizetype pos = 12; pos + 8 <= n;) {
        std::uint32_t size = le32(d + pos + 4);
        const char* body = d + pos + 8;
        std::size_t avail = std::size_t(n - pos - 8);
        if (std::memcmp(d + pos, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            format = le16(body);
            channels = le16(body + 2);
            rate = int(le32(body + 4));
            bits = le16(body + 14);
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            data = body;
            dataBytes = std::min<std::size_t>(size, avail); // a recorder killed early leaves a short file
            break;
        }
        // Chunks are padded to an even length: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
        pos += 8 + qsizetype(size) + (size & 1);
    }
    if (format != 1 && format != 0xFFFE)
        return fail(error, "not PCM: " + path);
    if (channels < 1 || rate < 1000 || (bits != 16 && bits != 8))
        return fail(error, "unsupported WAV format: " + path);
    if (!data)
        return true; // a header without samples

    const int bytesPerSample = bits / 8;
    // Rounds down, so an incomplete last frame is dropped.
    const std::size_t frames = dataBytes / std::size_t(bytesPerSample * channels);
    std::vector<float> mono(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const char* s = data + (i * std::size_t(channels) + std::size_t(c)) * std::size_t(bytesPerSample);
            // 8-bit samples are unsigned around 128 and are scaled to the 16-bit range: 0 gives
            // -32768, 128 gives 0, 255 gives 32512.
            sum += bits == 16 ? float(std::int16_t(le16(s))) : float((int(static_cast<unsigned char>(*s)) - 128) * 256);
        }
        mono[i] = sum / float(channels);
    }
    if (rate == RATE) {
        samples.resize(frames);
        for (std::size_t i = 0; i < frames; ++i)
            samples[i] = std::int16_t(mono[i]);
        return true;
    }
    // Linear interpolation: good enough for speech headed to a 16 kHz recogniser.
    const double step = double(rate) / RATE;
    // From 8000 Hz the step is 0.5 and 100 frames become 200; from 48000 Hz it is 3 and 300 frames
    // become 100.
    const std::size_t out = std::size_t(double(frames) / step);
    samples.resize(out);
    for (std::size_t i = 0; i < out; ++i) {
        double x = double(i) * step;
        std::size_t k = std::size_t(x);
        double t = x - double(k);
        // Past the last frame its value is held. With no frames out is 0, so frames - 1 is never
        // evaluated.
        float a = mono[std::min(k, frames - 1)], b = mono[std::min(k + 1, frames - 1)];
        samples[i] = std::int16_t(a + float(t) * (b - a));
    }
    return true;
}

bool WavFile::write(const std::string& path, const std::vector<std::int16_t>& samples)
{
    const QString file = QString::fromStdString(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    QByteArray b;
    b.reserve(int(HEADER_BYTES + dataBytes));
    b.append("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: the 44-byte header less 8 is 36.
    put32(b, 36 + dataBytes);
    b.append("WAVEfmt ", 8);
    put32(b, 16);
    put16(b, 1);
    put16(b, 1);
    put32(b, RATE);
    // Bytes per second: two bytes for each mono sample.
    put32(b, RATE * 2);
    put16(b, 2);
    put16(b, 16);
    b.append("data", 4);
    put32(b, dataBytes);
    for (std::int16_t s : samples)
        put16(b, std::uint16_t(s));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(b);
    // The target is replaced only here; commit() also returns false when the write before it
    // failed.
    return out.commit();
}

} // namespace kx
