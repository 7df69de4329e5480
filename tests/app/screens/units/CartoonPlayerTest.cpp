// The video player on a real "cartoon.flv", headless: the picture's place, the
// control bar's buttons and knob, its hiding, and the closing.
#include "CartoonFixture.h"
#include "app/Main.h"
#include "app/view/element/ControlBarMc.h"
#include "app/view/element/FlvPlayer.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/AudioPlayback.h"
#include "platform/runtime/Device.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMediaPlayer>
#include <QElapsedTimer>
#include <QUrl>

#include <cmath>
#include <functional>

namespace {

using unitstest::connected;
using unitstest::nativeCalls;

class Cartoon : public unitstest::CartoonFixture {
protected:
    Cartoon() : CartoonFixture(102, "cartoon.flv") {}
    // Starts the video and pauses it once it is really playing, so nothing
    // below depends on how fast the machine plays it. A stream paused while it
    // still stands at its first picture does not seek, so the stream's time must
    // have moved a little first. If it has already ended, it stands still at the start,
    // which serves as well.
    FlvPlayer& playPaused()
    {
        UiManager::playVideo(url);
        FlvPlayer& p = *UiManager::flvPlayer();
        pauseOnceStarted(p);
        return p;
    }
    void pauseOnceStarted(FlvPlayer& p)
    {
        EXPECT_TRUE(waitForStream([&] {
            return p.duration() > 0 && p.framesShown() > 0 &&
                   (p.stream()->position() >= 300 || p.bar()->playMc->isVisible());
        })) << "the video did not start";
        if (p.bar()->pauseMc->isVisible())
            tap(p, p.bar()->pauseMc);
        EXPECT_NE(p.stream()->playbackState(), QMediaPlayer::PlayingState);
    }
    void dragKnobTo(FlvPlayer& p, double y) { p.moveTo(p.bar()->mapToScene(QPointF(ControlBarMc::TRACK_X, y))); }
    bool waitForPosition(FlvPlayer& p, double seconds)
    {
        return waitForStream([&] { return std::abs(double(p.stream()->position()) / 1000.0 - seconds) < 0.1; });
    }
    // Seeks once, as the pupil does, and waits for the stream to stand there.
    bool seekAndWait(FlvPlayer& p, double seconds, const std::function<void()>& seek)
    {
        seek();
        return waitForPosition(p, seconds);
    }
    // Waits for the stream's own events only: the manual clock stands, so the
    // bar's time-outs do not run while the machine decodes.
    bool waitForStream(const std::function<bool()>& done)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < kDecodeBound)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }
    // Decoding starts GStreamer, which can be slow on a cold, loaded machine; the
    // bound only keeps a broken pipeline from hanging the test.
    static constexpr int kDecodeBound = 60000;
};

TEST_F(Cartoon, PictureFillsThePortraitScreenTurned)
{
    Framework::enabledWidth = 640;
    Framework::enabledHeight = 1136;
    Framework::statusBarHeight = 0;
    EXPECT_NEAR(CartoonPlayer::pictureScale(), 640.0 / 576, 1e-9);
    EXPECT_EQ(CartoonPlayer::picturePos().x(), 640);
    EXPECT_NEAR(CartoonPlayer::picturePos().y(), 168, 1e-9);
    EXPECT_NEAR(CartoonPlayer::picturePos().y() + 720 * CartoonPlayer::pictureScale(), 968, 1e-9);
    // The track: its ends and its middle.
    EXPECT_EQ(ControlBarMc::fractionAt(-450), 0);
    EXPECT_EQ(ControlBarMc::fractionAt(425), 1);
    EXPECT_EQ(ControlBarMc::fractionAt(-12.5), 0.5);
    EXPECT_EQ(ControlBarMc::knobAt(0.5), -12.5);
}

TEST_F(Cartoon, VideoPlaysAtOnceFullScreenAndItsBarPausesAndHides)
{
    UiManager::playVideo(url);
    FlvPlayer& p = *UiManager::flvPlayer();
    EXPECT_TRUE(window->hasOverlay(&p));
    EXPECT_EQ(kp::Device::displayState(), kp::Device::FULL_SCREEN_INTERACTIVE);
    EXPECT_FALSE(UiManager::menu()->touchable());
    EXPECT_TRUE(p.background()->isVisible());
    EXPECT_TRUE(p.bar()->pauseMc->isVisible());
    EXPECT_FALSE(p.bar()->playMc->isVisible());
    ASSERT_TRUE(waitForStream([&] { return p.duration() > 0 && p.framesShown() > 0; }))
        << "the video did not decode";
    EXPECT_EQ(p.stream()->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_FALSE(p.picture()->pixmap().isNull());

    // Not paused: the bar hides 3000 ms after it showed.
    advance(FlvPlayer::HIDE_DELAY_MS + CartoonPlayer::FADE_MS + 50);
    EXPECT_FALSE(p.isBarShown());
    // A tap on the background brings it back; pause keeps it up.
    tapBackground(p);
    EXPECT_TRUE(p.isBarShown());
    tap(p, p.bar()->pauseMc);
    EXPECT_TRUE(p.isPaused());
    EXPECT_TRUE(p.bar()->playMc->isVisible());
    EXPECT_EQ(p.stream()->playbackState(), QMediaPlayer::PausedState);
    advance(FlvPlayer::HIDE_DELAY_MS * 2);
    EXPECT_TRUE(p.isBarShown());
    tap(p, p.bar()->playMc);
    EXPECT_FALSE(p.isPaused());
    EXPECT_EQ(p.stream()->playbackState(), QMediaPlayer::PlayingState);
}

TEST_F(Cartoon, KnobDragSeeksAndItsReleaseResumes)
{
    FlvPlayer& p = playPaused();
    ASSERT_TRUE(p.isBarShown()) << "paused, the bar stays up";
    QGraphicsItem* knob = p.bar()->dragMc;
    p.pressAt(centre(knob));
    EXPECT_TRUE(p.isInUse());
    EXPECT_NE(p.stream()->playbackState(), QMediaPlayer::PlayingState);
    // The stream seeks asynchronously.
    EXPECT_TRUE(seekAndWait(p, p.duration() / 2, [&] { dragKnobTo(p, -12.5); }))
        << p.stream()->position() << " ms of " << p.duration() << " s";
    EXPECT_NEAR(p.bar()->knobY(), -12.5, 0.5);
    dragKnobTo(p, 2000);
    EXPECT_EQ(p.bar()->knobY(), ControlBarMc::TRACK_END) << "kept within the track";
    dragKnobTo(p, -12.5);
    p.releaseAt(centre(knob));
    // Releasing resumes, even from the pupil's pause.
    EXPECT_FALSE(p.isInUse());
    EXPECT_FALSE(p.isPaused());
    EXPECT_TRUE(p.bar()->pauseMc->isVisible());
    EXPECT_EQ(p.stream()->playbackState(), QMediaPlayer::PlayingState);
}

// The pupil's seek lands, made once: here as soon as the video has reported
// its length, while the stream is still opening the file and drops a seek.
TEST_F(Cartoon, AKnobDragAsSoonAsTheVideoOpensLands)
{
    UiManager::playVideo(url);
    FlvPlayer& p = *UiManager::flvPlayer();
    bool dragged = false;
    const auto early = QObject::connect(p.stream(), &QMediaPlayer::durationChanged, &p, [&] {
        if (dragged || p.duration() <= 0)
            return;
        dragged = true;
        p.pressAt(centre(p.bar()->dragMc));
        dragKnobTo(p, -12.5); // the one seek
    });
    ASSERT_TRUE(waitForStream([&] { return dragged; })) << "no length reported";
    QObject::disconnect(early);
    EXPECT_TRUE(waitForPosition(p, p.duration() / 2)) << p.stream()->position() << " ms of " << p.duration() << " s";
    EXPECT_FALSE(p.isSeekPending());
    // Let go, it plays on from there.
    p.releaseAt(centre(p.bar()->dragMc));
    EXPECT_TRUE(waitForStream([&] { return p.stream()->position() > p.duration() / 2 * 1000 + 200; }))
        << p.stream()->position() << " ms";
}

TEST_F(Cartoon, KnobStaysAtTheStartUntilTheDurationIsKnown)
{
    UiManager::playVideo(url);
    FlvPlayer& p = *UiManager::flvPlayer();
    ASSERT_EQ(p.duration(), 0) << "no metadata before the event loop has run";
    advance(500); // thirty frames of knob moves without a duration
    EXPECT_EQ(p.bar()->knobY(), ControlBarMc::TRACK_START);
    // Once it is known, the knob follows the stream's time.
    pauseOnceStarted(p);
    ASSERT_TRUE(seekAndWait(p, p.duration() / 2, [&] { p.seek(qint64(p.duration() * 1000 / 2)); }))
        << p.stream()->position() << " ms";
    advance(50);
    EXPECT_NEAR(p.bar()->knobY(), ControlBarMc::knobAt(double(p.stream()->position()) / 1000.0 / p.duration()), 1e-6);
    EXPECT_NEAR(p.bar()->knobY(), -12.5, 875 * 0.1 / p.duration());
}

TEST_F(Cartoon, AtTheEndTheVideoStandsAtTheStartAndItsBarStillHides)
{
    FlvPlayer& p = playPaused();
    // Dragged to the end and let go, the video has nothing left to play.
    p.pressAt(centre(p.bar()->dragMc));
    dragKnobTo(p, ControlBarMc::TRACK_END);
    p.releaseAt(centre(p.bar()->dragMc));
    ASSERT_TRUE(waitForStream([&] { return p.bar()->playMc->isVisible(); })) << "the end was not reported";
    EXPECT_NE(p.stream()->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_TRUE(waitForPosition(p, 0)) << p.stream()->position();
    EXPECT_FALSE(p.bar()->pauseMc->isVisible());
    advance(100); // the knob's frame moves keep it at the start
    EXPECT_EQ(p.bar()->knobY(), ControlBarMc::TRACK_START);
    EXPECT_FALSE(p.isPaused()) << "the end is not the pupil's pause";
    // The bar hides by itself, and again after a tap has shown it.
    advance(FlvPlayer::HIDE_DELAY_MS + CartoonPlayer::FADE_MS + 50);
    EXPECT_FALSE(p.isBarShown());
    tapBackground(p);
    EXPECT_TRUE(p.isBarShown());
    advance(FlvPlayer::HIDE_DELAY_MS + CartoonPlayer::FADE_MS + 50);
    EXPECT_FALSE(p.isBarShown());
}

TEST_F(Cartoon, AudioIsMediaWhilePlayingAndVoiceWithTheSpeakerphoneAfterClosing)
{
    kp::AudioPlayback::setMode(kp::AudioPlayback::VOICE);
    kp::AudioPlayback::setUseSpeakerphoneForVoice(true);
    UiManager::playVideo(url);
    FlvPlayer& p = *UiManager::flvPlayer();
    EXPECT_EQ(kp::AudioPlayback::mode(), kp::AudioPlayback::MEDIA);
    EXPECT_FALSE(kp::AudioPlayback::useSpeakerphoneForVoice());
    tap(p, p.bar()->backMc);
    advance(FlvPlayer::CLOSE_DELAY_MS);
    EXPECT_EQ(kp::AudioPlayback::mode(), kp::AudioPlayback::VOICE);
    EXPECT_TRUE(kp::AudioPlayback::useSpeakerphoneForVoice());
}

TEST_F(Cartoon, BackClosesOnceAndGivesTouchesBackAfterASecond)
{
    UiManager::playVideo(url);
    FlvPlayer& p = *UiManager::flvPlayer();
    tap(p, p.bar()->backMc);
    tap(p, p.bar()->backMc); // a second tap before it has closed
    advance(FlvPlayer::CLOSE_DELAY_MS);
    EXPECT_FALSE(p.isLoaded());
    EXPECT_FALSE(window->hasOverlay(&p));
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    EXPECT_FALSE(UiManager::menu()->touchable());
    advance(FlvPlayer::ENABLE_DELAY_MS - FlvPlayer::CLOSE_DELAY_MS);
    EXPECT_TRUE(UiManager::menu()->touchable());
    // It opens again afterwards.
    UiManager::playVideo(url);
    EXPECT_TRUE(p.isLoaded());
    EXPECT_TRUE(window->hasOverlay(&p));
}

// A tap on the background or on play in the moment before the unload shows,
// hides or plays; the close still comes on time.
TEST_F(Cartoon, TapsJustAfterBackDoNotHoldTheClose)
{
    struct Case {
        const char* name;
        bool pausedFirst;
        std::function<void(FlvPlayer&)> tapAfterBack;
    };
    const std::vector<Case> cases = {
        {"background, bar shown", false, [](FlvPlayer& p) { tapBackground(p); }},
        {"play", true, [](FlvPlayer& p) { tap(p, p.bar()->playMc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiManager::playVideo(url);
        FlvPlayer& p = *UiManager::flvPlayer();
        if (c.pausedFirst)
            tap(p, p.bar()->pauseMc);
        tap(p, p.bar()->backMc);
        advance(FlvPlayer::CLOSE_DELAY_MS / 2);
        c.tapAfterBack(p);
        advance(FlvPlayer::CLOSE_DELAY_MS);
        EXPECT_FALSE(p.isLoaded()) << "unloaded";
        EXPECT_FALSE(window->hasOverlay(&p));
        EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
        advance(FlvPlayer::ENABLE_DELAY_MS);
        EXPECT_TRUE(UiManager::menu()->touchable());
    }
}

TEST_F(Cartoon, AVideoThatCannotBePlayedStillClosesWithItsBackButton)
{
    QFile bad(store.filePath("bad.flv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a video");
    bad.close();
    UiManager::playVideo(QUrl::fromLocalFile(bad.fileName()).toString().toStdString());
    FlvPlayer& p = *UiManager::flvPlayer();
    ASSERT_TRUE(waitForStream([&] {
        return p.stream()->error() != QMediaPlayer::NoError || p.stream()->mediaStatus() == QMediaPlayer::InvalidMedia;
    })) << "the stream never said it cannot play the file";
    EXPECT_TRUE(p.background()->isVisible());
    EXPECT_TRUE(p.bar()->isVisible());
    tap(p, p.bar()->backMc);
    advance(FlvPlayer::ENABLE_DELAY_MS);
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
}

TEST_F(Cartoon, AVideoIsNeitherPausedNorResumedByTheAppLeavingAndReturning)
{
    Main main;
    main.followActivation();
    UiManager::playVideo(url);
    FlvPlayer& p = *UiManager::flvPlayer();
    kp::Lifecycle& life = kp::Lifecycle::instance();
    life.deactivate();
    EXPECT_FALSE(p.isPaused());
    EXPECT_TRUE(p.bar()->pauseMc->isVisible());
    EXPECT_NE(p.stream()->playbackState(), QMediaPlayer::PausedState);
    // Paused by the pupil, it stays paused when the app returns.
    tap(p, p.bar()->pauseMc);
    life.activate();
    advance(Main::RESUME_DELAY_MS + 100);
    EXPECT_TRUE(p.isPaused());
    EXPECT_TRUE(p.bar()->playMc->isVisible());
    EXPECT_EQ(p.stream()->playbackState(), QMediaPlayer::PausedState);
    p.unloadAndStop();
}

} // namespace
