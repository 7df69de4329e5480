/*
 * Tests the playback mode and the speakerphone flag, which are static state read back through
 * getters, with each real change written to the log. The fixture captures the log and resets the
 * state after each test, so the first test can rely on the defaults: media mode, speakerphone off.
 */
#include "platform/runtime/AudioPlayback.h"
#include "platform/runtime/Log.h"

#include <gtest/gtest.h>
#include <stdexcept>

using kp::AudioPlayback;

class AudioPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { kp::Log::startCapture(); }
    void TearDown() override
    {
        kp::Log::stopCapture();
        AudioPlayback::reset();
    }
};

TEST_F(AudioPlaybackTest, ModeAndSpeakerphoneAreKeptAndEachChangeIsLoggedOnce)
{
    EXPECT_EQ(AudioPlayback::mode(), AudioPlayback::MEDIA);
    EXPECT_FALSE(AudioPlayback::useSpeakerphoneForVoice());
    AudioPlayback::setMode(AudioPlayback::VOICE);
    AudioPlayback::setUseSpeakerphoneForVoice(true);
    EXPECT_EQ(AudioPlayback::mode(), "voice");
    EXPECT_TRUE(AudioPlayback::useSpeakerphoneForVoice());
    // Setting what already holds says nothing again.
    AudioPlayback::setMode(AudioPlayback::VOICE);
    AudioPlayback::setUseSpeakerphoneForVoice(true);
    AudioPlayback::setMode(AudioPlayback::MEDIA);
    AudioPlayback::setUseSpeakerphoneForVoice(false);
    // The whole list is compared, so a line from one of the two repeated calls would fail the
    // test.
    const std::vector<std::string> expected = {"audio playback mode voice", "speakerphone for voice on",
                                               "audio playback mode media", "speakerphone for voice off"};
    EXPECT_EQ(kp::Log::captured(), expected);
}

TEST_F(AudioPlaybackTest, AnUnknownModeIsRefusedAndChangesNothing)
{
    // Voice is set first because media is the default: a refused call that fell back to the
    // default would otherwise go unseen.
    AudioPlayback::setMode(AudioPlayback::VOICE);
    EXPECT_THROW(AudioPlayback::setMode("loud"), std::invalid_argument);
    EXPECT_THROW(AudioPlayback::setMode(""), std::invalid_argument);
    EXPECT_EQ(AudioPlayback::mode(), AudioPlayback::VOICE);
}
