// The speech operations as the sentence row drives them: StartRecord, a poll
// every 500 ms on the manual clock, EndRecord on the time limit, the result.
#include "app/ane/Speech.h"
#include "app/ane/SpeechAne.h"
#include "extensions/Register.h"
#include "extensions/speech/SpeechNative.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechSamples.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <numeric>

namespace {

std::string request(const std::string& reading) { return kx::SpeechRequest::fromReading(reading).toXml(); }

struct Attempt {
    std::vector<std::string> answers; // every distinct answer, in order ("" for none)
    std::string final;
    std::int64_t recordEndAt = -1;    // clock time of the first "AudioRecordEnd"
};

struct Values {
    std::string name;
    std::vector<int> values;
    int chosen = -1;
};

Values parse(const std::string& result)
{
    Values v;
    pugi::xml_document doc;
    if (!doc.load_string(result.c_str()))
        return v;
    auto invoke = doc.child("invoke");
    v.name = invoke.attribute("name").value();
    for (auto p : invoke.child("arguments").child("array").children("property"))
        v.values.push_back(p.child("number").text().as_int());
    int k = 0;
    for (auto n : invoke.child("arguments").children("number"))
        if (k++ == 1)
            v.chosen = n.text().as_int();
    return v;
}

double mean(const std::vector<int>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

class SpeechTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Scheduler::instance().reset();
        kp::Settings::reset();
        kp::Device::reset();
        kx::registerAll();
        SpeechAne::reset();
    }
    void TearDown() override
    {
        SpeechAne::reset();
        kp::Settings::reset();
        kp::Scheduler::instance().reset();
    }

    // The row: StartRecord, then a poll every 500 ms; EndRecord when the time
    // limit passes first. While recognition runs, the test waits (bounded) for
    // the worker between polls so the outcome never depends on machine speed.
    Attempt attempt(const std::string& wav, const std::string& reading, std::int64_t limitMs = 10000)
    {
        kp::Settings::set(kp::Settings::SPEECH_INPUT, wav);
        Attempt a;
        const std::int64_t start = kp::Scheduler::instance().now();
        Speech::StartRecord(request(reading));
        a.answers.push_back(Speech::GetResult().value_or(""));
        bool limitPassed = false;
        for (int polls = 0; polls < 200; ++polls) {
            kp::Scheduler::instance().advance(500);
            if (!limitPassed && a.recordEndAt < 0 && kp::Scheduler::instance().now() - start >= limitMs) {
                Speech::EndRecord();
                limitPassed = true;
            }
            std::string r = Speech::GetResult().value_or("");
            for (int waited = 0; r == "AudioRecordEnd" && waited < 30000; waited += 20) {
                if (a.recordEndAt < 0)
                    a.recordEndAt = kp::Scheduler::instance().now() - start;
                if (a.answers.back() != r)
                    a.answers.push_back(r);
                QThread::msleep(20);
                QCoreApplication::processEvents();
                r = Speech::GetResult().value_or("");
            }
            if (a.answers.back() != r)
                a.answers.push_back(r);
            if (!r.empty() && r != "AudioRecordEnd") {
                a.final = r;
                break;
            }
        }
        return a;
    }

    SpeechSamples samples;
};

} // namespace

TEST_F(SpeechTest, WithoutANativeSideEveryOperationDoesNothing)
{
    kp::ExtensionRegistry::unregisterNative(SpeechAne::EXTENSION_ID);
    SpeechAne::reset();
    EXPECT_FALSE(Speech::init().has_value());
    Speech::StartRecord(request("Hello"));
    Speech::EndRecord();
    Speech::PlayAudio("/nowhere.mp3");
    Speech::PauseAudio();
    Speech::ResumeAudio();
    Speech::StopPlayAudio();
    EXPECT_FALSE(Speech::GetResult().has_value());
}

TEST_F(SpeechTest, CorrectReadingEndsByItselfAndScoresHigh)
{
    auto init = Speech::init();
    ASSERT_TRUE(init.has_value());
    EXPECT_NE(init->find("pocketsphinx"), std::string::npos) << *init;

    const std::string reading = "I like to eat green apples.";
    Attempt a = attempt(samples.speak("good", "I like to eat green apples"), reading);
    ASSERT_GE(a.answers.size(), 3u);
    EXPECT_EQ(a.answers[0], "") << "right after StartRecord: nothing yet";
    EXPECT_EQ(a.answers[1], "AudioRecordEnd");
    // 0.4 s lead, about 2 s of speech, 0.4 s tail, then 1.2 s of silence: the
    // extension ends the recording before the 10 s limit.
    EXPECT_GT(a.recordEndAt, 2000);
    EXPECT_LT(a.recordEndAt, 6000);
    Values v = parse(a.final);
    EXPECT_EQ(v.name, "SpAnalyzeOneSentenceDone");
    ASSERT_EQ(v.values.size(), 6u);
    EXPECT_GE(mean(v.values), 7.0) << a.final;

    // The attempt's recording: more than a header, 32 bytes a millisecond.
    QFileInfo tmp(QString::fromStdString(kx::SpeechNative::temporaryRecordingPath()));
    EXPECT_GT(tmp.size(), 32 * 2000 + 44);

    // Nothing runs now: EndRecord and StopPlayAudio are harmless and the result stays.
    Speech::EndRecord();
    Speech::StopPlayAudio();
    EXPECT_EQ(Speech::GetResult().value_or(""), a.final);

    // The next attempt never shows the last one's result.
    kp::Settings::set(kp::Settings::SPEECH_INPUT, samples.speak("next", "Hello"));
    Speech::StartRecord(request("Hello"));
    EXPECT_EQ(Speech::GetResult().value_or(""), "");
    kp::Scheduler::instance().advance(500);
    EXPECT_EQ(Speech::GetResult().value_or(""), "");
    Speech::EndRecord();
}

TEST_F(SpeechTest, MisreadWordsScoreLow)
{
    // A person reading "four queen of clubs" against a card with other words.
    const std::string person = std::string(KELTURA_SOURCE_DIR) + "/tests/extensions/speech/voices/cards002.wav";
    Values v = parse(attempt(person, "Four king of hearts.").final);
    ASSERT_EQ(v.values.size(), 4u);
    EXPECT_GE(v.values[0], 8);
    EXPECT_GE(v.values[2], 6);
    EXPECT_LE(v.values[1], 2);
    EXPECT_LE(v.values[3], 2);

    // A synthetic voice fits the model worse, but its right words still stand clear of the misread ones.
    Attempt a = attempt(samples.speak("bad", "My brother reads the paper", "en-gb", 140), "My sister plays the piano");
    v = parse(a.final);
    ASSERT_EQ(v.values.size(), 5u) << a.final;
    EXPECT_LE(mean({v.values[1], v.values[2], v.values[4]}), 2.0) << a.final;
    EXPECT_GE(mean({v.values[0], v.values[3]}), mean({v.values[1], v.values[2], v.values[4]}) + 4.0) << a.final;
}

TEST_F(SpeechTest, AlternativesRequestNamesTheAlternativeThatWasRead)
{
    const std::string wav = samples.speak("choice", "No I'm not");
    Attempt a = attempt(wav, "Yes, I am.|No, I'm not.");
    Values v = parse(a.final);
    EXPECT_EQ(v.name, "SpMultiChoiceDone") << a.final;
    EXPECT_EQ(v.chosen, 1);
    EXPECT_EQ(v.values.size(), 3u);
    // The chosen alternative's words are scored as a reading of it alone would be.
    Values alone = parse(attempt(wav, "No, I'm not.").final);
    EXPECT_EQ(v.values, alone.values) << a.final;
}

TEST_F(SpeechTest, SilenceEndsOnTheTimeLimitAndFailsWithoutSound)
{
    Attempt a = attempt(samples.silence("quiet", 3.0), "Hello Tom", 7000);
    EXPECT_EQ(a.final, "AudioFailure");
    EXPECT_EQ(a.recordEndAt, -1) << "no recognition for an attempt without sound";
    EXPECT_LE(QFileInfo(QString::fromStdString(kx::SpeechNative::temporaryRecordingPath())).size(), 44);
    // The failure stays the answer until the next attempt.
    kp::Scheduler::instance().advance(500);
    EXPECT_EQ(Speech::GetResult().value_or(""), "AudioFailure");
}

TEST_F(SpeechTest, EndRecordDuringSpeechStillGivesAResult)
{
    // The time limit passes while the pupil still speaks: what was said is
    // scored, the words never reached score low.
    Attempt a = attempt(samples.speak("long", "We go to school by bus every day", "en-us", 120),
                        "We go to school by bus every day", 1500);
    Values v = parse(a.final);
    EXPECT_EQ(v.name, "SpAnalyzeOneSentenceDone") << a.final;
    ASSERT_EQ(v.values.size(), 8u) << a.final;
    EXPECT_GE(mean({v.values[0], v.values[1]}), 6.0) << a.final;
    EXPECT_LE(mean({v.values[5], v.values[6], v.values[7]}), 3.0) << a.final;
}

#ifdef KELTURA_SCORE
#include <QProcess>

// The score tool takes the app's way: the same file gives the same values
// through the app's file input and through the tool, also when the file holds
// long silences before, inside and after the speech, which voice activity
// trims or ends the recording on.
TEST_F(SpeechTest, ScoreToolGivesTheAppsValuesForTheSameFile)
{
    const std::string real = std::string(KELTURA_SOURCE_DIR) + "/tests/extensions/speech/voices/book0920.wav";
    const std::string late = samples.dir() + "/late.wav";
    {
        const std::string spoken = samples.speak("late-src", "Ten men sat in the cold room");
        QProcess sox;
        sox.start("sox", {QString::fromStdString(spoken), QString::fromStdString(late), "pad", "2.5", "0.3"});
        ASSERT_TRUE(sox.waitForFinished(30000) && sox.exitCode() == 0);
    }
    struct Case {
        std::string wav, reading;
    };
    for (const Case& c : {Case{real, "Had he married a more amiable woman, he might have been made still more "
                                     "respectable than he was."},
                          Case{late, "Ten men sat in the cold room."}, Case{late, "Tin men sat in the called room."}}) {
        Attempt a = attempt(c.wav, c.reading, 30000);
        Values app = parse(a.final);
        ASSERT_FALSE(app.values.empty()) << a.final;
        QProcess tool;
        tool.start(KELTURA_SCORE, {QString::fromStdString(c.wav), QString::fromStdString(c.reading)});
        ASSERT_TRUE(tool.waitForFinished(120000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        Values byTool = parse(tool.readAllStandardOutput().trimmed().toStdString());
        EXPECT_EQ(byTool.values, app.values) << c.wav << " " << c.reading;
    }
}
#endif
