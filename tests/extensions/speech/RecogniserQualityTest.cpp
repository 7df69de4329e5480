// Scoring quality on our own recordings: synthetic voices reading the request
// correctly, reading other words in their place, with and without noise.
#include "SpeechSamples.h"

#include "extensions/speech/Recogniser.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/SpeechScorer.h"
#include "extensions/speech/WavFile.h"

#include <gtest/gtest.h>

#include <numeric>

using kx::Recogniser;

namespace {

struct Reading {
    const char* request;
    const char* misread;     // same number of words, other words where `wrong` is set
    std::vector<int> wrong;  // positions of the misread words
    const char* voice;
    int wpm;
};

const std::vector<Reading> kReadings = {
    {"I like to eat green apples", "I like to drink hot coffee", {3, 4, 5}, "en-us", 160},
    {"My sister plays the piano", "My brother reads the paper", {1, 2, 4}, "en-gb", 140},
    {"The cat is under the table", "The dog is behind the chair", {1, 3, 5}, "en-us+f3", 160},
    {"Open your book and read", "Close your door and sleep", {0, 2, 4}, "en-us+m3", 150},
};

class RecogniserQualityTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        recogniser = new Recogniser(Recogniser::defaults());
        std::string info;
        ASSERT_TRUE(recogniser->load(&info)) << info;
        samples = new SpeechSamples;
    }
    static void TearDownTestSuite()
    {
        delete recogniser;
        delete samples;
    }
    static std::vector<std::int16_t> pcm(const std::string& path)
    {
        std::vector<std::int16_t> s;
        EXPECT_TRUE(kx::WavFile::read(path, s)) << path;
        return s;
    }
    static std::vector<std::vector<std::string>> words(const std::string& text)
    {
        return kx::SpeechRequest::fromReading(text).words;
    }
    static inline Recogniser* recogniser = nullptr;
    static inline SpeechSamples* samples = nullptr;
};

double mean(const std::vector<int>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

} // namespace

TEST_F(RecogniserQualityTest, CorrectWordsScoreClearlyAboveMisreadOnes)
{
    std::vector<int> correct, misread, correctInNoise;
    int n = 0;
    for (const auto& r : kReadings) {
        const std::string tag = "r" + std::to_string(n++);
        auto good = recogniser->assess(pcm(samples->speak(tag + "good", r.request, r.voice, r.wpm)), words(r.request));
        auto noisy = recogniser->assess(pcm(samples->speak(tag + "noisy", r.request, r.voice, r.wpm, 0.04)),
                                        words(r.request));
        auto bad = recogniser->assess(pcm(samples->speak(tag + "bad", r.misread, r.voice, r.wpm)), words(r.request));
        ASSERT_TRUE(good.aligned) << r.request;
        ASSERT_EQ(good.words.size(), words(r.request)[0].size());
        ASSERT_EQ(bad.words.size(), good.words.size()) << "one value per request word, misread or not";
        for (auto& w : good.words)
            correct.push_back(w.value);
        for (auto& w : noisy.words)
            correctInNoise.push_back(w.value);
        for (int i : r.wrong)
            misread.push_back(bad.words[std::size_t(i)].value);
    }
    EXPECT_GE(mean(correct), 7.0);
    EXPECT_GE(mean(correctInNoise), 6.0);
    EXPECT_LE(mean(misread), 3.0);
}

TEST_F(RecogniserQualityTest, SilenceAndNoiseGiveFailureOrZeros)
{
    kx::SpeechRequest request = kx::SpeechRequest::fromReading("Hello Tom how are you");
    for (const std::string& path : {samples->silence("quiet", 2.0), samples->noise("hiss", 2.0, 0.1),
                                    samples->noise("loud", 2.0, 0.6)}) {
        auto pcmData = pcm(path);
        std::string answer = kx::SpeechScorer::answer(*recogniser, pcmData, request);
        EXPECT_EQ(answer, kx::SpeechResult::AUDIO_FAILURE) << path;
        // Even scored, they earn nothing.
        for (auto& w : recogniser->assess(pcmData, request.words).words)
            EXPECT_LE(w.value, 2) << path << " " << w.text;
    }
}

TEST_F(RecogniserQualityTest, TheSameInputGivesTheSameValuesEveryTime)
{
    auto a = pcm(samples->speak("same", "Hello Tom how are you"));
    auto b = pcm(samples->speak("other", "Where is my dog", "en-gb"));
    auto values = [&](const std::vector<std::int16_t>& s) {
        std::vector<double> v;
        for (auto& w : recogniser->assess(s, words("Hello Tom how are you")).words)
            v.push_back(w.gop);
        return v;
    };
    auto first = values(a);
    values(b); // nothing of one attempt may leak into the next
    EXPECT_EQ(values(a), first);
    Recogniser fresh(Recogniser::defaults());
    ASSERT_TRUE(fresh.load());
    std::vector<double> again;
    for (auto& w : fresh.assess(a, words("Hello Tom how are you")).words)
        again.push_back(w.gop);
    EXPECT_EQ(again, first) << "nor between runs";
}

TEST_F(RecogniserQualityTest, AlternativesNameTheOneThatWasRead)
{
    const std::string reading = "Yes, I am.|No, I'm not.|I like green apples";
    auto alternatives = words(reading);
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        std::string spoken = kx::SpeechRequest::fromReading(reading).texts[k];
        auto o = recogniser->assess(pcm(samples->speak("alt" + std::to_string(k), spoken, "en-us")), alternatives);
        ASSERT_TRUE(o.aligned);
        EXPECT_EQ(o.chosen, int(k)) << spoken;
        EXPECT_EQ(o.words.size(), alternatives[k].size());
    }
}

TEST_F(RecogniserQualityTest, WordsOutsideTheDictionaryAndOddRequestsStillGetValues)
{
    // Invented names come from espeak-ng; a word of punctuation only cannot be
    // aligned and scores 0 without upsetting the others.
    auto o = recogniser->assess(pcm(samples->speak("names", "Kelturan meets Orvanta today")),
                                {{"Kelturan", "meets", "Orvanta", "\"", "today"}});
    ASSERT_TRUE(o.aligned);
    ASSERT_EQ(o.words.size(), 5u);
    EXPECT_EQ(o.words[3].value, 0);
    EXPECT_EQ(o.words[3].firstFrame, -1);
    EXPECT_GE(o.words[0].value + o.words[2].value, 10);

    // However badly a long request fits the audio, the alignment reaches its end.
    auto poor = recogniser->assess(pcm(samples->speak("poor", "Zorblat Kelturan Quixadorf went home")),
                                   words("I like to eat green apples every single day"));
    EXPECT_TRUE(poor.aligned);

    // Too little audio for the words: the alignment cannot reach the end.
    auto shortOne = recogniser->assess(pcm(samples->speak("short", "Hi")),
                                       words("I like to eat green apples every single day of the week with my friends at school"));
    EXPECT_FALSE(shortOne.aligned);
    for (auto& w : shortOne.words)
        EXPECT_EQ(w.value, 0);
    EXPECT_TRUE(recogniser->assess(pcm(samples->speak("empty", "Hi")), {{}}).words.empty());
}

#ifdef KELTURA_SCORE
#include <QProcess>

TEST_F(RecogniserQualityTest, ScoreToolPrintsWhatTheExtensionAnswers)
{
    const std::string reading = "Yes, I am.|No, I'm not.";
    const std::string wav = samples->speak("tool", "Yes I am");
    QProcess tool;
    tool.start(KELTURA_SCORE, {QString::fromStdString(wav), QString::fromStdString(reading)});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    const std::string printed = tool.readAllStandardOutput().trimmed().toStdString();
    EXPECT_EQ(printed, kx::SpeechScorer::answer(*recogniser, pcm(wav), kx::SpeechRequest::fromReading(reading)));
    EXPECT_NE(printed.find("SpMultiChoiceDone"), std::string::npos);

    tool.start(KELTURA_SCORE, {"/no/such.wav", "Hello"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
}
#endif
