/*
 * Checks the WAV reader and writer, the speech detector, the take recorder and the phoneme mapping
 * without a microphone or sound files. The audio tests build their input from tone() as speech,
 * hiss() as room noise and cat() to join them, mostly as 16 kHz mono samples. Both generators are
 * deterministic, so recordings can be compared sample by sample and durations turned into exact
 * counts.
 */
#include "extensions/speech/Pronouncer.h"
#include "extensions/speech/Take.h"
#include "extensions/speech/VoiceActivity.h"
#include "extensions/speech/WavFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

using kx::VoiceActivity;
using kx::WavFile;

namespace {

// A sine wave at 16000 samples a second: tone(0.5, 0.3) gives 8000 samples peaking near 9830. Keep
// the amplitude within 1, or the value no longer fits 16 bits.
std::vector<std::int16_t> tone(double seconds, double amplitude, double hz = 220)
{
    std::vector<std::int16_t> s(std::size_t(seconds * 16000));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(amplitude * 32767 * std::sin(2 * M_PI * hz * double(i) / 16000.0));
    return s;
}

// The seed is fixed, so every call starts with the same noise and a short hiss is the beginning of
// a longer one at the same amplitude. The take test depends on this to get identical noise just
// before the speech.
std::vector<std::int16_t> hiss(double seconds, double amplitude)
{
    std::vector<std::int16_t> s(std::size_t(seconds * 16000));
    std::uint32_t x = 12345;
    for (auto& v : s) {
        // The unsigned product wraps modulo 2^32 by design. The upper 24 bits are then scaled to
        // the range from -1 up to, but not including, 1.
        x = x * 1664525u + 1013904223u;
        v = std::int16_t(amplitude * 32767 * (double(x >> 8) / double(1u << 24) * 2 - 1));
    }
    return s;
}

std::vector<std::int16_t> cat(std::initializer_list<std::vector<std::int16_t>> parts)
{
    std::vector<std::int16_t> out;
    for (auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(WavFileTest, WritesTheByteRuleFormatAndReadsItBack)
{
    QTemporaryDir dir;
    // The folders a and b do not exist yet, so write() has to create them.
    const std::string path = dir.path().toStdString() + "/a/b/rec.wav";
    ASSERT_TRUE(WavFile::write(path, {}));
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), 44) << "no sound: header only";

    auto samples = tone(0.5, 0.3);
    ASSERT_TRUE(WavFile::write(path, samples));
    // For 0.5 s that is 44 + 8000 * 2 = 16044 bytes, or 16000 bytes of sound for 500 ms.
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), qint64(44 + samples.size() * 2))
        << "32 bytes a millisecond after the header";
    std::vector<std::int16_t> back;
    ASSERT_TRUE(WavFile::read(path, back));
    EXPECT_EQ(back, samples);

    std::string error;
    EXPECT_FALSE(WavFile::read(dir.path().toStdString() + "/missing.wav", back, &error));
    EXPECT_FALSE(error.empty());
    QFile junk(dir.path() + "/junk.wav");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The RIFF and WAVE marks are in place but no usable chunk follows, so a reader that only
    // tested the marks would accept it.
    junk.write("RIFF....WAVEjunk");
    junk.close();
    EXPECT_FALSE(WavFile::read(junk.fileName().toStdString(), back, &error));
}

TEST(WavFileTest, ConvertsOtherRatesAndChannelsToSixteenKilohertzMono)
{
    QTemporaryDir dir;
    // 8 kHz stereo, 0.25 s of a constant level on both channels.
    QByteArray wav;
    // Appends the low n bytes of v, lowest first, as WAV requires: put(8000, 2) would write 0x40,
    // 0x1f.
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    const int frames = 2000;
    wav.append("RIFF");
    put(36 + frames * 4, 4);
    wav.append("WAVEfmt ");
    // In order: length of the format block, PCM, two channels, sample rate, bytes per second,
    // bytes per frame (2 channels of 2 bytes) and bits per sample.
    put(16, 4), put(1, 2), put(2, 2), put(8000, 4), put(8000 * 4, 4), put(4, 2), put(16, 2);
    wav.append("data");
    put(frames * 4, 4);
    for (int i = 0; i < frames; ++i)
        put(1000, 2), put(3000, 2);
    QFile f(dir.path() + "/st.wav");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(wav);
    f.close();
    std::vector<std::int16_t> s;
    ASSERT_TRUE(WavFile::read(f.fileName().toStdString(), s));
    // 2000 frames at 8 kHz last 0.25 s, which is 4000 samples at 16 kHz. The channels are
    // averaged, (1000 + 3000) / 2 = 2000, and the constant level keeps resampling from changing
    // that.
    EXPECT_EQ(s.size(), 4000u);
    EXPECT_EQ(s[1234], 2000);
}

TEST(VoiceActivityTest, SilenceAndSteadyNoiseAreNoSpeech)
{
    EXPECT_FALSE(VoiceActivity::hasSpeech({}));
    EXPECT_FALSE(VoiceActivity::hasSpeech(std::vector<std::int16_t>(32000, 0)));
    // Loud but steady: level alone must not count as speech. The tone of 0.1 s in the next case
    // stands out clearly, yet is too short.
    EXPECT_FALSE(VoiceActivity::hasSpeech(hiss(2.0, 0.3)));
    EXPECT_FALSE(VoiceActivity::hasSpeech(cat({hiss(1, 0.001), tone(0.1, 0.5), hiss(1, 0.001)}))) << "a click";
    EXPECT_TRUE(VoiceActivity::hasSpeech(cat({hiss(0.5, 0.01), tone(0.6, 0.3), hiss(0.5, 0.01)})));
    EXPECT_TRUE(VoiceActivity::hasSpeech(cat({hiss(0.5, 0.05), tone(0.6, 0.5), hiss(0.5, 0.05)}))) << "speech in noise";
}

TEST(VoiceActivityTest, EndsAfterTrailingSilenceThatFollowsSpeech)
{
    VoiceActivity vad;
    auto feed = [&](const std::vector<std::int16_t>& s) {
        // The last chunk may be shorter than 1600 samples; min() keeps feed() from reading past
        // the end.
        for (std::size_t i = 0; i < s.size(); i += 1600) // 100 ms chunks, as recorded
            vad.feed(s.data() + i, std::min<std::size_t>(1600, s.size() - i));
    };
    feed(hiss(3.0, 0.01));
    EXPECT_FALSE(vad.ended()) << "silence before speech never ends a recording";
    feed(tone(0.8, 0.3));
    EXPECT_TRUE(vad.heardSpeech());
    feed(hiss(1.0, 0.01));
    EXPECT_FALSE(vad.ended()) << "a pause between words";
    // New speech restarts the count of silence: 1.0 s before it and 1.1 s after it do not add up.
    // Only the further 0.2 s, 1.3 s in a row, ends the recording.
    feed(tone(0.3, 0.3));
    feed(hiss(1.1, 0.01));
    EXPECT_FALSE(vad.ended());
    feed(hiss(0.2, 0.01));
    EXPECT_TRUE(vad.ended());
}

// What reaches the recogniser is the same speech with the same margins, however
// long the pupil waited before speaking and however the samples were chunked.
TEST(TakeTest, TheRecognisersShareKeepsTheSameMarginsAroundTheSpeech)
{
    // The part of a take meant for scoring, and the length in samples of the whole recording.
    struct Share {
        std::vector<std::int16_t> scored;
        std::size_t recorded = 0;
    };
    auto take = [](double waitSeconds, std::size_t chunk) {
        // Any wait, then 0.6 s of the same room noise, the speech, a pause and more speech.
        const auto all = cat({hiss(waitSeconds, 0.01), hiss(0.6, 0.01),
                              tone(0.8, 0.3), hiss(0.5, 0.01), tone(0.3, 0.3, 330), hiss(3.0, 0.01)});
        kx::Take t;
        std::vector<std::int16_t> share;
        // Stops feeding once the take has ended, as a recorder would, so the rest of the 3 s of
        // noise is not passed on.
        for (std::size_t i = 0; i < all.size() && !t.ended(); i += chunk)
            t.add(all.data() + i, std::min(chunk, all.size() - i), share);
        t.flush(share);
        EXPECT_TRUE(t.ended());
        EXPECT_LE(t.scoredSamples(), share.size());
        Share out;
        // The share may run on past the scored part, so only its first scoredSamples() samples are
        // kept for comparison.
        out.scored.assign(share.begin(), share.begin() + std::ptrdiff_t(t.scoredSamples()));
        out.recorded = t.samples().size();
        return out;
    };
    const Share first = take(2.0, 1600);
    // 0.5 s before the speech, 0.8 + 0.5 + 0.3 s of it, 0.4 s after.
    EXPECT_NEAR(double(first.scored.size()) / 16000, 0.5 + 1.6 + 0.4, 0.02);
    // The recording itself ends 1.2 s after the speech, long before the 3 s of noise are over.
    EXPECT_NEAR(double(first.recorded) / 16000, 2.0 + 0.6 + 1.6 + 1.2, 0.02);
    // The waits and chunk sizes vary, and 1234 samples match no round duration. After subtracting
    // the wait (5 s is 80000 samples) the recorded lengths must agree exactly, so the end may not
    // depend on where a chunk stops.
    for (auto [wait, chunk] : {std::pair{5.0, std::size_t(1600)}, {2.0, std::size_t(1234)}, {0.0, std::size_t(160)}}) {
        const Share other = take(wait, chunk);
        EXPECT_EQ(other.scored, first.scored) << wait << " s, chunks of " << chunk;
        EXPECT_EQ(double(other.recorded) - wait * 16000, double(first.recorded) - 2.0 * 16000) << "on the same frame";
    }
    // Less than the margin before the speech: all of it is kept.
    const auto early = cat({hiss(0.2, 0.01), tone(0.8, 0.3), hiss(2.0, 0.01)});
    kx::Take t;
    std::vector<std::int16_t> share;
    // The 3 s go in as one chunk. The take must cut it at about 0.2 + 0.8 + 1.2 = 2.2 s, and the
    // share is complete without a flush().
    t.add(early.data(), early.size(), share);
    EXPECT_TRUE(t.ended()) << "ended inside the one chunk";
    EXPECT_EQ(share, t.samples());
    EXPECT_EQ(share, std::vector<std::int16_t>(early.begin(), early.begin() + std::ptrdiff_t(share.size())));
}

// Each round adds 0.8 s with a pause of only 0.3 s, so just the cap can end the loop. After 0.4 s
// of noise, 74 rounds reach 59.6 s and the 75th would reach 60.4 s, so the cap falls inside a
// chunk, which must be cut there.
TEST(TakeTest, StopsAtSixtySecondsOfSound)
{
    kx::Take t;
    std::vector<std::int16_t> share;
    const auto speech = cat({tone(0.5, 0.3), hiss(0.3, 0.01)}); // never a pause long enough to end
    const auto before = hiss(0.4, 0.01);
    t.add(before.data(), before.size(), share);
    while (!t.ended())
        t.add(speech.data(), speech.size(), share);
    EXPECT_TRUE(t.full());
    EXPECT_EQ(t.samples().size(), std::size_t(16000) * 60);
    // The speech begins after 0.4 s, less than the 0.5 s margin, so nothing is dropped at the
    // front and the share equals the recording.
    EXPECT_EQ(share.size(), t.samples().size());
    t.add(speech.data(), speech.size(), share);
    EXPECT_EQ(t.samples().size(), std::size_t(16000) * 60) << "nothing past the cap";
}

// Symbols of several characters have to be read whole: "tS" gives CH, not T and S, and "3:" gives
// ER. Stress marks and the space between words yield no phone of their own.
TEST(PronouncerTest, MapsEspeakPhonemesOntoTheDictionaryPhones)
{
    using kx::Pronouncer;
    EXPECT_EQ(Pronouncer::fromEspeak("h@l'oU"), (std::vector<std::string>{"HH", "AH", "L", "OW"}));
    EXPECT_EQ(Pronouncer::fromEspeak("tS'3:tS"), (std::vector<std::string>{"CH", "ER", "CH"}));
    EXPECT_EQ(Pronouncer::fromEspeak("dZ'VdZ"), (std::vector<std::string>{"JH", "AH", "JH"}));
    EXPECT_EQ(Pronouncer::fromEspeak("s'IN j'Es"), (std::vector<std::string>{"S", "IH", "NG", "Y", "EH", "S"}));

    const std::set<std::string> arpabet{"AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH",
                                        "EH", "ER", "EY", "F",  "G",  "HH", "IH", "IY", "JH", "K",
                                        "L",  "M",  "N",  "NG", "OW", "OY", "P",  "R",  "S",  "SH",
                                        "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
    // Exact phones are not fixed for these words, one of which is a number; each must give at
    // least two phones, and none outside the set above, such as one with a stress digit.
    for (const char* word : {"Kelturan", "Orvanta", "xylophone", "zhengzhou", "12"}) {
        auto phones = Pronouncer::phones(word);
        EXPECT_GE(phones.size(), 2u) << word;
        for (auto& p : phones)
            EXPECT_TRUE(arpabet.count(p)) << word << ": " << p;
    }
}
