/*
 * Runs SpeechNative on recordings made by SpeechSamples and checks its temporary recording path,
 * its one player and its failure answers. Settings, Device and Scheduler are shared by the whole
 * process, so the fixture resets them before and after each test, and a device or speech input
 * chosen in one test does not reach the next. A successful attempt goes through startRecord, an
 * advance of the manual clock and endRecord. A failed one has its answer ready in getResult right
 * after startRecord.
 */
#include "SpeechSamples.h"

#include "extensions/speech/SpeechNative.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <gtest/gtest.h>

using kx::SpeechNative;

namespace {

class SpeechNativeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Scheduler::instance().reset();
        kp::Settings::reset();
        kp::Device::reset();
    }
    void TearDown() override
    {
        kp::Settings::reset();
        kp::Device::reset();
        kp::Scheduler::instance().reset();
    }
};

} // namespace

TEST_F(SpeechNativeTest, TemporaryRecordingLiesWhereTheDeviceKeepsIt)
{
    const std::string docs = kp::Folders::documentsDir();
    EXPECT_EQ(SpeechNative::temporaryRecordingPath(), docs + "/Orvanta/temp/__tmp.wav");
    // The path is worked out on each call, so switching the device is enough to move the second
    // answer from the Orvanta/temp folder to the documents folder itself.
    kp::Device::setCurrent("iphone");
    EXPECT_EQ(SpeechNative::temporaryRecordingPath(), docs + "/__tmp.wav");
}

TEST_F(SpeechNativeTest, OnePlayerWhoseNewFileReplacesTheOldAndMissingFilesAreLogged)
{
    // The samples are declared before the SpeechNative object and so destroyed after it. Their
    // temporary directory therefore still exists while the player is being torn down.
    SpeechSamples samples;
    const std::string a = samples.speak("a", "one two three"), b = samples.speak("b", "four five six");
    SpeechNative native;
    native.stopPlayAudio(); // nothing plays: harmless
    native.pauseAudio();
    native.resumeAudio();
    native.playAudio(a);
    EXPECT_EQ(native.player().currentFile(), a);
    // No stop comes between the two files: the second playAudio has to replace the first file by
    // itself.
    native.playAudio(b);
    EXPECT_EQ(native.player().currentFile(), b);
    native.pauseAudio();
    native.resumeAudio();
    native.stopPlayAudio();
    EXPECT_EQ(native.player().currentFile(), "");

    kp::Log::startCapture();
    native.playAudio(samples.dir() + "/missing.mp3");
    EXPECT_TRUE(kp::Log::contains("missing.mp3"));
    EXPECT_FALSE(native.player().isPlaying());
    kp::Log::stopCapture();
}

TEST_F(SpeechNativeTest, InputThatCannotBeReadFailsTheAttemptAndLeavesAnEmptyRecording)
{
    SpeechSamples samples;
    // An earlier attempt's recording must not pass for this one's.
    const std::string tmp = SpeechNative::temporaryRecordingPath();
    // With this setting the attempt reads its sound from a file instead of a microphone, so the
    // test needs no audio device.
    kp::Settings::set(kp::Settings::SPEECH_INPUT, samples.speak("first", "Hello there"));
    SpeechNative native;
    native.startRecord(R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number><string>Hello there</string></arguments></invoke>)");
    kp::Scheduler::instance().advance(1000);
    native.endRecord();
    // A plain PCM WAV header takes 44 bytes, so a larger file holds sound samples.
    EXPECT_GT(QFileInfo(QString::fromStdString(tmp)).size(), 44);

    kp::Settings::set(kp::Settings::SPEECH_INPUT, samples.dir() + "/nothing-here.wav");
    native.startRecord(R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number><string>Hello there</string></arguments></invoke>)");
    EXPECT_EQ(native.getResult().value_or("none"), "AudioFailure");
    // A bare header passes, and so does no file at all, for which QFileInfo::size() gives 0.
    // Either way the first attempt's samples must be gone.
    EXPECT_LE(QFileInfo(QString::fromStdString(tmp)).size(), 44);

    native.startRecord("not a request");
    EXPECT_EQ(native.getResult().value_or("none"), "AudioFailure");
}

// Tests reach no sound server of the machine (the microphone on a private
// server is tested in a process of its own): without a device, the attempt fails.
TEST_F(SpeechNativeTest, WithoutAMicrophoneTheAttemptFails)
{
    // An assertion rather than an expectation: on a machine with a microphone the rest would test
    // something else, so the test ends here.
    ASSERT_TRUE(QMediaDevices::audioInputs().isEmpty());
    SpeechNative native;
    native.startRecord(R"(<invoke name="SpAnalyzeOneSentence" returntype="xml"><arguments><number>10</number><string>Hello</string></arguments></invoke>)");
    EXPECT_EQ(native.getResult().value_or("none"), "AudioFailure");
    EXPECT_LE(QFileInfo(QString::fromStdString(SpeechNative::temporaryRecordingPath())).size(), 44);
    native.endRecord(); // nothing records: harmless
    // The failure can be read a second time, and endRecord must not replace it.
    EXPECT_EQ(native.getResult().value_or("none"), "AudioFailure");
}
