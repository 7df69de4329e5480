// Scoring quality on our own recordings: synthetic voices reading the request
// correctly, reading other words in their place, with and without noise.
#include "SpeechSamples.h"

#include "extensions/speech/Recogniser.h"
#include "extensions/speech/SpeechNative.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/SpeechScorer.h"
#include "extensions/speech/WavFile.h"

#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <thread>

using kx::Recogniser;

namespace {

// One synthetic case. The recogniser is always given `request`; the voice speaks either `request`
// or `misread`. The positions in `wrong` count from zero and index the values scored for the
// request, so each must be smaller than its word count.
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
    // The models are loaded once and shared by the suite. A failed load returns from here at the
    // assertion, leaving `samples` null.
    static void SetUpTestSuite()
    {
        recogniser = new Recogniser(Recogniser::defaults());
        std::string info;
        ASSERT_TRUE(recogniser->load(&info)) << info;
        samples = new SpeechSamples;
    }
    // Deleting a null pointer does nothing, so this also works when the setup stopped before
    // making `samples`.
    static void TearDownTestSuite()
    {
        delete recogniser;
        delete samples;
    }
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only be used in a function
    // returning void. After a failed read the test is marked failed but goes on with whatever is
    // in the vector.
    static std::vector<std::int16_t> pcm(const std::string& path)
    {
        std::vector<std::int16_t> s;
        EXPECT_TRUE(kx::WavFile::read(path, s)) << path;
        return s;
    }
    // The outer list holds the alternatives of the request, the inner ones their words. A reading
    // without "|" has one alternative, which the callers take as `[0]`.
    static std::vector<std::vector<std::string>> words(const std::string& text)
    {
        return kx::SpeechRequest::fromReading(text).words;
    }
    static inline Recogniser* recogniser = nullptr;
    static inline SpeechSamples* samples = nullptr;
};

// Starting from 0.0 makes the sum a double. An empty list gives 0 instead of a division by zero.
double mean(const std::vector<int>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

// Share of (right, substituted) pairs in which the right word has the better GOP.
double outranks(const std::vector<double>& right, const std::vector<double>& substituted)
{
    // Every right word meets every substituted one, and a tie counts half. With right {2, 0} and
    // substituted {0, -1} the wins are 1 + 1 + 0.5 + 1 = 3.5 of 4 pairs, so the share is 0.875.
    // Full separation gives 1.0, and two lists that cannot be told apart give about 0.5.
    double wins = 0;
    for (double r : right)
        for (double s : substituted)
            wins += r > s ? 1.0 : r == s ? 0.5 : 0.0;
    // With either list empty there are no pairs; 0 then fails the lower bounds the tests set.
    return right.empty() || substituted.empty() ? 0 : wins / double(right.size() * substituted.size());
}

// The real recordings and their texts, and misreadings of them: the same
// recordings against texts with substituted words (voices/misreadings.txt).
struct Voiced {
    std::string file, text;
};

// Reads a list of file name and text, one pair to a line, separated by a tab.
std::vector<Voiced> voiceList(const char* name)
{
    std::vector<Voiced> out;
    QFile f(QString(KELTURA_SOURCE_DIR) + "/tests/extensions/speech/voices/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << name;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        const auto parts = line.split('\t');
        // Anything without exactly two fields is dropped silently, blank lines included, as is a
        // text that itself contains a tab. The test using these lists therefore checks how many
        // entries it got.
        if (line.startsWith('#') || parts.size() != 2)
            continue;
        out.push_back({parts[0].toStdString(), parts[1].toStdString()});
    }
    return out;
}

std::string voice(const std::string& file) { return std::string(KELTURA_SOURCE_DIR) + "/tests/extensions/speech/voices/" + file; }

// The extension's answer for a file played in through its file input, as
// the app records it.
std::string answerThroughTheApp(kx::SpeechNative& native, const std::string& wav, const std::string& text)
{
    // The setting is global and stays in place after the answer; the tests clear it with
    // `Settings::reset()` at their end.
    kp::Settings::set(kp::Settings::SPEECH_INPUT, wav);
    native.startRecord(kx::SpeechRequest::fromReading(text).toXml());
    std::string r;
    QDeadlineTimer guard(300000); // recognition runs on its own thread: only a hang guard
    // Two phases share this loop. While the result is empty the recording is still running, and it
    // moves on only as the scheduler's clock is advanced, 100 at a time. After AUDIO_RECORD_END
    // the recognition needs real time, so the loop sleeps instead.
    while (!guard.hasExpired() && (r.empty() || r == kx::SpeechResult::AUDIO_RECORD_END)) {
        if (r.empty())
            kp::Scheduler::instance().advance(100);
        else
            QThread::msleep(20);
        QCoreApplication::processEvents();
        r = native.getResult().value_or("");
    }
    // If the guard expires, this is still empty or AUDIO_RECORD_END, so a hang shows up as a wrong
    // answer in the caller's check.
    return r;
}

// The recogniser's detail of that answer.
Recogniser::Outcome throughTheApp(kx::SpeechNative& native, const std::string& wav, const std::string& text)
{
    // The answer has to be complete before `lastOutcome()` is read, since that holds the detail of
    // the latest attempt. A bad answer is reported without stopping, so callers check the word
    // count before they index.
    const std::string r = answerThroughTheApp(native, wav, text);
    EXPECT_NE(r.find(kx::SpeechResult::ONE_SENTENCE_DONE), std::string::npos) << wav << " " << text << ": " << r;
    return native.lastOutcome();
}

} // namespace

// The first pass scores each recording against its own text and remembers that text. The second
// scores the same recordings against altered texts and uses the remembered ones to find which
// words were replaced.
TEST_F(RecogniserQualityTest, RealVoicesScoreRightWordsHighAndSubstitutedOnesLow)
{
    kp::Scheduler::instance().reset();
    kx::SpeechNative native;
    ASSERT_NE(native.init().find("triphone"), std::string::npos) << "the shipped loop";
    std::vector<int> right, substituted;
    std::vector<double> rightGop, substitutedGop;
    std::map<std::string, std::string> said;
    for (const Voiced& v : voiceList("texts.txt")) {
        said[v.file] = v.text;
        Recogniser::Outcome o = throughTheApp(native, voice(v.file), v.text);
        ASSERT_EQ(o.words.size(), words(v.text)[0].size()) << v.file;
        for (const auto& w : o.words) {
            right.push_back(w.value);
            rightGop.push_back(w.gop);
        }
    }
    // The map is keyed by file, so this counts distinct recordings. It also catches a list that
    // could not be opened or whose lines were skipped.
    ASSERT_EQ(said.size(), 4u);
    const std::vector<Voiced> misreadings = voiceList("misreadings.txt");
    ASSERT_GE(misreadings.size(), 20u);
    for (const Voiced& m : misreadings) {
        const auto want = words(said[m.file])[0], got = words(m.text)[0];
        ASSERT_EQ(got.size(), want.size()) << m.text;
        Recogniser::Outcome o = throughTheApp(native, voice(m.file), m.text);
        ASSERT_EQ(o.words.size(), got.size()) << m.text;
        // Only replaced words count as substituted. If "Four queen of clubs" was said and the text
        // is "Four king of hearts", positions 1 and 3 are taken; "Four" and "of" were really
        // spoken and would raise the mean.
        for (std::size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i]) {
                substituted.push_back(o.words[i].value);
                substitutedGop.push_back(o.words[i].gop);
            }
    }
    EXPECT_GE(mean(right), 9.0);
    EXPECT_LE(mean(substituted), 2.5);
    // The means judge the values a pupil sees; this judges the GOP behind them, pair by pair. At
    // most 3 in 100 pairs may go to the substituted word, ties counting half.
    EXPECT_GE(outranks(rightGop, substitutedGop), 0.97);
    std::printf("real voices: right words %.2f, substituted %.2f, outranked %.3f (%zu and %zu words)\n", mean(right),
                mean(substituted), outranks(rightGop, substitutedGop), right.size(), substituted.size());
    kp::Settings::reset();
    kp::Scheduler::instance().reset();
}

// Synthetic voices fit the acoustic model worse than people do, so their right
// words score lower than a pupil's; what must hold is the order, in noise too.
TEST_F(RecogniserQualityTest, CorrectWordsScoreClearlyAboveMisreadOnes)
{
    // Three groups are collected over all readings, each as values and as GOPs: words read
    // correctly, the same words read in noise, and the misread positions.
    std::vector<int> correct, misread, correctInNoise;
    std::vector<double> correctGop, misreadGop, noisyGop;
    int n = 0;
    for (const auto& r : kReadings) {
        // Gives the samples of each reading their own names, such as "r0good", "r0noisy" and
        // "r0bad".
        const std::string tag = "r" + std::to_string(n++);
        auto good = recogniser->assess(pcm(samples->speak(tag + "good", r.request, r.voice, r.wpm)), words(r.request));
        auto noisy = recogniser->assess(pcm(samples->speak(tag + "noisy", r.request, r.voice, r.wpm, 0.04)),
                                        words(r.request));
        // The voice speaks `misread` but the words asked for are still those of `request`. That
        // mismatch is what makes the positions in `wrong` misread.
        auto bad = recogniser->assess(pcm(samples->speak(tag + "bad", r.misread, r.voice, r.wpm)), words(r.request));
        ASSERT_TRUE(good.aligned) << r.request;
        ASSERT_EQ(good.words.size(), words(r.request)[0].size());
        ASSERT_EQ(bad.words.size(), good.words.size()) << "one value per request word, misread or not";
        for (auto& w : good.words) {
            correct.push_back(w.value);
            correctGop.push_back(w.gop);
        }
        for (auto& w : noisy.words) {
            correctInNoise.push_back(w.value);
            noisyGop.push_back(w.gop);
        }
        for (int i : r.wrong) {
            misread.push_back(bad.words[std::size_t(i)].value);
            misreadGop.push_back(bad.words[std::size_t(i)].gop);
        }
    }
    // The bounds are relative to the misread mean: if that is 2.0, clean readings must average at
    // least 6.0 and noisy ones 5.0.
    EXPECT_GE(mean(correct), mean(misread) + 4.0);
    EXPECT_GE(mean(correctInNoise), mean(misread) + 3.0);
    EXPECT_LE(mean(misread), 2.0);
    EXPECT_GE(outranks(correctGop, misreadGop), 0.9);
    EXPECT_GE(outranks(noisyGop, misreadGop), 0.85);
}

TEST_F(RecogniserQualityTest, SilenceAndNoiseGiveFailureOrZeros)
{
    kx::SpeechRequest request = kx::SpeechRequest::fromReading("Hello Tom how are you");
    for (const std::string& path : {samples->silence("quiet", 2.0), samples->noise("hiss", 2.0, 0.1),
                                    samples->noise("loud", 2.0, 0.6)}) {
        auto pcmData = pcm(path);
        // Goes through the scorer, which turns a hopeless recording into a failure answer. The
        // loop below bypasses it and looks at the word values the recogniser gives for the same
        // samples.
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
    // Compares the GOPs as exact doubles, which shows differences that the whole-number values
    // could hide.
    auto values = [&](const std::vector<std::int16_t>& s) {
        std::vector<double> v;
        for (auto& w : recogniser->assess(s, words("Hello Tom how are you")).words)
            v.push_back(w.gop);
        return v;
    };
    auto first = values(a);
    values(b); // nothing of one attempt may leak into the next
    EXPECT_EQ(values(a), first);
    // A second instance with the same defaults must agree to the last bit, so no result may depend
    // on what an instance has assessed before.
    Recogniser fresh(Recogniser::defaults());
    ASSERT_TRUE(fresh.load());
    std::vector<double> again;
    for (auto& w : fresh.assess(a, words("Hello Tom how are you")).words)
        again.push_back(w.gop);
    EXPECT_EQ(again, first) << "nor between runs";
    // Each assessment decodes on two threads. Two assessments decoding at
    // once, four decoders busy, still agree. (Only their features are made
    // one after the other: the front end's dither draws from the library's
    // one random generator.)
    auto gops = [](const Recogniser::Outcome& o) {
        std::vector<double> v;
        for (auto& w : o.words)
            v.push_back(w.gop);
        return v;
    };
    const auto request = words("Hello Tom how are you");
    // The same attempt in its separate steps: begin, feed, then finish with the request. Both
    // recognisers are fed on this thread, one fully before the other, and only the finishing runs
    // in parallel.
    ASSERT_TRUE(fresh.begin());
    fresh.feed(a.data(), a.size());
    ASSERT_TRUE(recogniser->begin());
    recogniser->feed(a.data(), a.size());
    std::vector<double> side;
    std::thread other([&] { side = gops(fresh.finish(request)); });
    const auto here = gops(recogniser->finish(request));
    // `side` is written by the other thread, so it may be read only after the join.
    other.join();
    // Equality with `first` also shows that the stepwise calls give the same result as `assess`.
    EXPECT_EQ(here, first);
    EXPECT_EQ(side, first);
}

TEST_F(RecogniserQualityTest, AlternativesNameTheOneThatWasRead)
{
    const std::string reading = "Yes, I am.|No, I'm not.|I like green apples";
    auto alternatives = words(reading);
    for (std::size_t k = 0; k < alternatives.size(); ++k) {
        // Speaks one alternative at a time while all three are offered to the recogniser.
        std::string spoken = kx::SpeechRequest::fromReading(reading).texts[k];
        auto o = recogniser->assess(pcm(samples->speak("alt" + std::to_string(k), spoken, "en-us")), alternatives);
        ASSERT_TRUE(o.aligned);
        EXPECT_EQ(o.chosen, int(k)) << spoken;
        // The values belong to the chosen alternative alone: three words for the first two, four
        // for the last.
        EXPECT_EQ(o.words.size(), alternatives[k].size());
    }
}

TEST_F(RecogniserQualityTest, WordsOutsideTheDictionaryAndOddRequestsStillGetValues)
{
    // Invented names come from espeak-ng; a word of punctuation only cannot be
    // aligned and scores 0 without upsetting the others.
    const auto names = pcm(samples->speak("names", "Kelturan meets Orvanta today"));
    // The word list is written by hand instead of going through `words()`, so the lone quotation
    // mark reaches the recogniser as a word of its own.
    auto o = recogniser->assess(names, {{"Kelturan", "meets", "Orvanta", "\"", "today"}});
    ASSERT_TRUE(o.aligned);
    ASSERT_EQ(o.words.size(), 5u);
    EXPECT_EQ(o.words[3].value, 0);
    // A first frame of -1 marks a word that has no place in the audio.
    EXPECT_EQ(o.words[3].firstFrame, -1);
    // The made-up pronunciations fit the names better than other words do.
    auto other = recogniser->assess(names, {{"Banana", "meets", "Umbrella", "today"}});
    ASSERT_TRUE(other.aligned);
    // This request has four words against five, but positions 0 and 2 still stand for the same two
    // names in the recording, so the GOPs can be compared directly.
    EXPECT_GT(o.words[0].gop, other.words[0].gop + 1.0);
    EXPECT_GT(o.words[2].gop, other.words[2].gop + 1.0);

    // However badly a long request fits the audio, the alignment reaches its end.
    auto poor = recogniser->assess(pcm(samples->speak("poor", "Zorblat Kelturan Quixadorf went home")),
                                   words("I like to eat green apples every single day"));
    EXPECT_TRUE(poor.aligned);

    // Too little audio for the words: the alignment cannot reach the end.
    auto shortOne = recogniser->assess(pcm(samples->speak("short", "Hi")),
                                       words("I like to eat green apples every single day of the week with my friends at school"));
    // Seventeen words are asked of a recording that says only "Hi". Failure is reported through
    // `aligned`, and no word may keep a value from a partial alignment.
    EXPECT_FALSE(shortOne.aligned);
    for (auto& w : shortOne.words)
        EXPECT_EQ(w.value, 0);
    EXPECT_TRUE(recogniser->assess(pcm(samples->speak("empty", "Hi")), {{}}).words.empty());
}

#ifdef KELTURA_SCORE
#include <QProcess>

// Runs the command-line tool and the extension on the same WAV and the same alternatives; the two
// answers must be the same text.
TEST_F(RecogniserQualityTest, ScoreToolPrintsWhatTheExtensionAnswers)
{
    const std::string reading = "Yes, I am.|No, I'm not.";
    const std::string wav = samples->speak("tool", "Yes I am");
    QProcess tool;
    tool.start(KELTURA_SCORE, {QString::fromStdString(wav), QString::fromStdString(reading)});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0);
    // Trimming removes the line end after the printed answer, which would otherwise break the
    // exact comparison.
    const std::string printed = tool.readAllStandardOutput().trimmed().toStdString();

    kp::Scheduler::instance().reset();
    kx::SpeechNative native;
    native.init();
    const std::string answer = answerThroughTheApp(native, wav, reading);
    EXPECT_EQ(printed, answer);
    // The request has two alternatives, so the answer carries this marker where the single
    // readings above are checked for ONE_SENTENCE_DONE.
    EXPECT_NE(printed.find("SpMultiChoiceDone"), std::string::npos);
    kp::Settings::reset();
    kp::Scheduler::instance().reset();

    // The process object can be started again because its first run has finished. A WAV that
    // cannot be read must show in the exit code.
    tool.start(KELTURA_SCORE, {"/no/such.wav", "Hello"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_NE(tool.exitCode(), 0);
}
#endif
