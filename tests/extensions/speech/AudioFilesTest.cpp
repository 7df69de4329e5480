#include "extensions/speech/Pronouncer.h"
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

std::vector<std::int16_t> tone(double seconds, double amplitude, double hz = 220)
{
    std::vector<std::int16_t> s(std::size_t(seconds * 16000));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(amplitude * 32767 * std::sin(2 * M_PI * hz * double(i) / 16000.0));
    return s;
}

std::vector<std::int16_t> hiss(double seconds, double amplitude)
{
    std::vector<std::int16_t> s(std::size_t(seconds * 16000));
    std::uint32_t x = 12345;
    for (auto& v : s) {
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
    const std::string path = dir.path().toStdString() + "/a/b/rec.wav";
    ASSERT_TRUE(WavFile::write(path, {}));
    EXPECT_EQ(QFileInfo(QString::fromStdString(path)).size(), 44) << "no sound: header only";

    auto samples = tone(0.5, 0.3);
    ASSERT_TRUE(WavFile::write(path, samples));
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
    junk.write("RIFF....WAVEjunk");
    junk.close();
    EXPECT_FALSE(WavFile::read(junk.fileName().toStdString(), back, &error));
}

TEST(WavFileTest, ConvertsOtherRatesAndChannelsToSixteenKilohertzMono)
{
    QTemporaryDir dir;
    // 8 kHz stereo, 0.25 s of a constant level on both channels.
    QByteArray wav;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    const int frames = 2000;
    wav.append("RIFF");
    put(36 + frames * 4, 4);
    wav.append("WAVEfmt ");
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
    EXPECT_EQ(s.size(), 4000u);
    EXPECT_EQ(s[1234], 2000);
}

TEST(VoiceActivityTest, SilenceAndSteadyNoiseAreNoSpeech)
{
    EXPECT_FALSE(VoiceActivity::hasSpeech({}));
    EXPECT_FALSE(VoiceActivity::hasSpeech(std::vector<std::int16_t>(32000, 0)));
    EXPECT_FALSE(VoiceActivity::hasSpeech(hiss(2.0, 0.3)));
    EXPECT_FALSE(VoiceActivity::hasSpeech(cat({hiss(1, 0.001), tone(0.1, 0.5), hiss(1, 0.001)}))) << "a click";
    EXPECT_TRUE(VoiceActivity::hasSpeech(cat({hiss(0.5, 0.01), tone(0.6, 0.3), hiss(0.5, 0.01)})));
    EXPECT_TRUE(VoiceActivity::hasSpeech(cat({hiss(0.5, 0.05), tone(0.6, 0.5), hiss(0.5, 0.05)}))) << "speech in noise";
}

TEST(VoiceActivityTest, EndsAfterTrailingSilenceThatFollowsSpeech)
{
    VoiceActivity vad;
    auto feed = [&](const std::vector<std::int16_t>& s) {
        for (std::size_t i = 0; i < s.size(); i += 1600) // 100 ms chunks, as recorded
            vad.feed(s.data() + i, std::min<std::size_t>(1600, s.size() - i));
    };
    feed(hiss(3.0, 0.01));
    EXPECT_FALSE(vad.ended()) << "silence before speech never ends a recording";
    feed(tone(0.8, 0.3));
    EXPECT_TRUE(vad.heardSpeech());
    feed(hiss(1.0, 0.01));
    EXPECT_FALSE(vad.ended()) << "a pause between words";
    feed(tone(0.3, 0.3));
    feed(hiss(1.1, 0.01));
    EXPECT_FALSE(vad.ended());
    feed(hiss(0.2, 0.01));
    EXPECT_TRUE(vad.ended());
}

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
    for (const char* word : {"Kelturan", "Orvanta", "xylophone", "zhengzhou", "12"}) {
        auto phones = Pronouncer::phones(word);
        EXPECT_GE(phones.size(), 2u) << word;
        for (auto& p : phones)
            EXPECT_TRUE(arpabet.count(p)) << word << ": " << p;
    }
}
