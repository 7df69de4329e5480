// The animation player on the sample "cartoon.swf" of unit 101, headless and on
// the manual clock: the movie loads, plays and ends frame by frame without any
// wall-clock wait. Also the hand-off of cartoons by url and the app's leaving
// and returning.
#include "CartoonFixture.h"
#include "app/Main.h"
#include "app/view/element/ControlBarMc.h"
#include "app/view/element/FlvPlayer.h"
#include "app/view/element/SwfPlayer.h"
#include "platform/movie/MovieLoader.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/AudioPlayback.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Lifecycle.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QUrl>

#include <functional>

namespace {

using kp::movie::Clip;

class Animation : public unitstest::CartoonFixture {
protected:
    Animation() : CartoonFixture(101, "cartoon.swf") {}
    void TearDown() override
    {
        main.reset();
        CartoonFixture::TearDown();
    }
    // Plays the sample and lets its load finish (on the next clock turn).
    SwfPlayer& loaded()
    {
        UiManager::playVideo(url);
        SwfPlayer& p = *UiManager::swfPlayer();
        advance(0);
        EXPECT_TRUE(p.isLoaded()) << "the sample animation did not load: loading " << p.isLoading() << ", failed "
                                  << p.hasFailed();
        return p;
    }
    // A part of the bar that shows whenever the bar does.
    static bool shows(SwfPlayer& p, QGraphicsItem* part) { return part->isVisibleTo(p.bar()); }
    void dragKnobTo(SwfPlayer& p, double y) { p.moveTo(p.bar()->mapToScene(QPointF(ControlBarMc::TRACK_X, y))); }
    void expectAtFrame(SwfPlayer& p, int frame, bool playing)
    {
        Clip* main = p.pictureClip();
        Clip* zimu = p.subtitleClip();
        ASSERT_TRUE(main && zimu);
        EXPECT_EQ(main->currentFrame(), frame);
        EXPECT_EQ(zimu->currentFrame(), frame) << "the subtitles move with the picture";
        EXPECT_EQ(main->isPlaying(), playing);
        EXPECT_EQ(zimu->isPlaying(), playing);
    }
    std::unique_ptr<Main> main;
};

TEST_F(Animation, AUrlWithFlvAnywhereGoesToTheVideoPlayer)
{
    struct Case {
        const char* url;
        bool video;
    };
    // The players init built, found without the getters (which would build one).
    std::vector<FlvPlayer*> flvs;
    std::vector<SwfPlayer*> swfs;
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* f = dynamic_cast<FlvPlayer*>(w))
            flvs.push_back(f);
        if (auto* a = dynamic_cast<SwfPlayer*>(w))
            swfs.push_back(a);
    }
    ASSERT_EQ(flvs.size(), 1u) << "init builds the video player";
    ASSERT_EQ(swfs.size(), 1u) << "init builds the animation player";
    EXPECT_NE(static_cast<QWidget*>(flvs[0]), static_cast<QWidget*>(swfs[0]));
    const Case cases[] = {
        {"file:///units/a/cartoon.flv", true},
        {"file:///units/flv/cartoon.swf", true}, // "flv" in a folder's name
        {"file:///units/a/cartoon.flv.swf", true},
        {"file:///units/a/cartoon.swf", false},
        {"file:///units/a/cartoon.FLV", false}, // the test is on the exact letters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        UiManager::playVideo(c.url);
        FlvPlayer& flv = *UiManager::flvPlayer();
        SwfPlayer& swf = *UiManager::swfPlayer();
        EXPECT_EQ(flv.isLoaded(), c.video);
        EXPECT_EQ(swf.isLoading(), !c.video);
        EXPECT_EQ(window->hasOverlay(&flv), c.video);
        EXPECT_EQ(window->hasOverlay(&swf), !c.video);
        EXPECT_FALSE(UiManager::menu()->touchable());
        flv.unloadAndStop();
        swf.unloadAndStop();
        for (QWidget* w : {static_cast<QWidget*>(&flv), static_cast<QWidget*>(&swf)})
            if (window->hasOverlay(w))
                window->removeOverlay(w);
        UiManager::enableView();
    }
    EXPECT_EQ(UiManager::flvPlayer(), flvs[0]) << "one of each for the whole process";
    EXPECT_EQ(UiManager::swfPlayer(), swfs[0]);
}

TEST_F(Animation, KnobPositionsGiveTheirFrames)
{
    struct Case {
        double y;
        int frames, frame;
    };
    const Case cases[] = {
        {-450, 48, 1},   // the start, and never frame 0
        {-449, 48, 1},
        {425, 48, 48},   // the end
        {-12.5, 48, 24}, // the middle
        {-12.5, 47, 23}, // cut to a whole number
        {-12.5, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SwfPlayer::frameAt(c.y, c.frames), c.frame) << c.y << " of " << c.frames;
}

TEST_F(Animation, ThePictureFillsThePortraitScreenTurned)
{
    Framework::enabledWidth = 640;
    Framework::enabledHeight = 1136;
    Framework::statusBarHeight = 0;
    SwfPlayer& p = loaded();
    ASSERT_TRUE(p.isLoaded());
    // 640 x 1136: s = 640 / 576, the picture from y 168 to 968 across the whole width.
    const QRectF r = p.picture()->sceneBoundingRect();
    EXPECT_NEAR(r.left(), 0, 1e-6);
    EXPECT_NEAR(r.right(), 640, 1e-6);
    EXPECT_NEAR(r.top(), 168, 1e-6);
    EXPECT_NEAR(r.bottom(), 968, 1e-6);
    EXPECT_NEAR(p.picture()->scale(), 1.1111, 1e-4);
    EXPECT_EQ(p.picture()->rotation(), 90);
}

TEST_F(Animation, WaitsAtFrameOneWithItsBarUpUntilPlayIsTapped)
{
    UiManager::playVideo(url);
    SwfPlayer& p = *UiManager::swfPlayer();
    // Loading: black background, full screen, the bar fading in but not yet in the player.
    EXPECT_TRUE(p.isLoading());
    EXPECT_TRUE(p.background()->isVisible());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::FULL_SCREEN_INTERACTIVE);
    EXPECT_FALSE(p.isBarInPlayer());
    EXPECT_TRUE(shows(p, p.bar()->playMc));
    EXPECT_FALSE(shows(p, p.bar()->pauseMc));
    EXPECT_EQ(kp::AudioPlayback::mode(), kp::AudioPlayback::MEDIA) << "at once, not after the load";
    EXPECT_FALSE(kp::AudioPlayback::useSpeakerphoneForVoice());
    advance(0);
    ASSERT_TRUE(p.isLoaded());
    EXPECT_TRUE(p.isBarInPlayer());
    EXPECT_EQ(p.pictureClip()->name(), "main_mc");
    EXPECT_EQ(p.subtitleClip()->totalFrames(), p.pictureClip()->totalFrames());
    expectAtFrame(p, 1, false);
    // Long after the bar's delay: still frame 1, the bar still up.
    advance(SwfPlayer::HIDE_DELAY_MS * 3);
    expectAtFrame(p, 1, false);
    EXPECT_TRUE(p.isBarShown());
    EXPECT_EQ(p.bar()->knobY(), ControlBarMc::TRACK_START);

    tap(p, p.bar()->playMc);
    EXPECT_TRUE(shows(p, p.bar()->pauseMc));
    EXPECT_FALSE(p.isPaused());
    advance(1000); // twelve frames at 12 fps
    EXPECT_EQ(p.pictureClip()->currentFrame(), 13);
    EXPECT_EQ(p.subtitleClip()->currentFrame(), 13);
    EXPECT_NEAR(p.bar()->knobY(), ControlBarMc::knobAt(13.0 / p.pictureClip()->totalFrames()), 1e-9);
    EXPECT_TRUE(p.isBarShown());
    advance(SwfPlayer::HIDE_DELAY_MS - 1000 + CartoonPlayer::FADE_MS + 20);
    EXPECT_FALSE(p.isBarShown()) << "playing, the bar hides after 2000 ms";
    // A tap on the picture shows it, pause keeps it up.
    tapBackground(p);
    EXPECT_TRUE(p.isBarShown());
    tap(p, p.bar()->pauseMc);
    const int at = p.pictureClip()->currentFrame();
    advance(SwfPlayer::HIDE_DELAY_MS * 2);
    expectAtFrame(p, at, false);
    EXPECT_TRUE(p.isBarShown());
}

TEST_F(Animation, AtTheEndItStandsAtFrameOneAndItsBarStillHides)
{
    SwfPlayer& p = loaded();
    ASSERT_TRUE(p.isLoaded());
    const int frames = p.pictureClip()->totalFrames();
    tap(p, p.bar()->playMc);
    advance(std::int64_t(1000.0 * frames / 12) + 200);
    expectAtFrame(p, 1, false);
    EXPECT_TRUE(shows(p, p.bar()->playMc));
    EXPECT_FALSE(shows(p, p.bar()->pauseMc));
    EXPECT_EQ(p.bar()->knobY(), ControlBarMc::TRACK_START);
    EXPECT_FALSE(p.isPaused()) << "the end is not the pupil's pause";
    advance(1000);
    expectAtFrame(p, 1, false);
    EXPECT_EQ(p.bar()->knobY(), ControlBarMc::TRACK_START);
    tapBackground(p);
    ASSERT_TRUE(p.isBarShown());
    advance(SwfPlayer::HIDE_DELAY_MS + CartoonPlayer::FADE_MS + 50);
    EXPECT_FALSE(p.isBarShown());
}

TEST_F(Animation, KnobDragSendsBothClipsToItsFrameAndReleasePlays)
{
    SwfPlayer& p = loaded();
    ASSERT_TRUE(p.isLoaded());
    const int frames = p.pictureClip()->totalFrames();
    tap(p, p.bar()->playMc);
    advance(500);
    ASSERT_TRUE(p.isBarShown());
    p.pressAt(centre(p.bar()->dragMc));
    EXPECT_TRUE(p.isInUse());
    EXPECT_FALSE(p.pictureClip()->isPlaying());
    struct Step {
        double y;
        int frame;
    };
    // Past the end the knob stops at the end of the track: the last frame.
    for (const Step& s : {Step{-12.5, frames / 2}, Step{-450, 1}, Step{2000, frames}, Step{-12.5, frames / 2}}) {
        dragKnobTo(p, s.y);
        expectAtFrame(p, s.frame, false);
    }
    advance(1000);
    expectAtFrame(p, frames / 2, false); // held while dragged
    EXPECT_TRUE(p.isBarShown());
    p.releaseAt(centre(p.bar()->dragMc));
    EXPECT_FALSE(p.isInUse());
    EXPECT_TRUE(shows(p, p.bar()->pauseMc));
    advance(250); // three frames
    expectAtFrame(p, frames / 2 + 3, true);
}

TEST_F(Animation, BackGoesToFrameOneAtOnceUnloadsLaterAndClosesOnce)
{
    SwfPlayer& p = loaded();
    ASSERT_TRUE(p.isLoaded());
    tap(p, p.bar()->playMc);
    advance(1000);
    ASSERT_TRUE(p.isBarShown());
    tap(p, p.bar()->backMc);
    expectAtFrame(p, 1, false);
    tap(p, p.bar()->backMc); // a second tap before it has closed
    EXPECT_TRUE(p.bar()->isVisible());
    advance(SwfPlayer::UNLOAD_DELAY_MS - 1);
    EXPECT_NE(p.loader(), nullptr);
    advance(1);
    EXPECT_EQ(p.loader(), nullptr);
    EXPECT_EQ(p.picture(), nullptr);
    EXPECT_FALSE(p.background()->isVisible());
    EXPECT_FALSE(p.isBarInPlayer());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    EXPECT_EQ(kp::AudioPlayback::mode(), kp::AudioPlayback::VOICE);
    EXPECT_TRUE(kp::AudioPlayback::useSpeakerphoneForVoice());
    EXPECT_TRUE(window->hasOverlay(&p)) << "stays on the native stage";
    EXPECT_TRUE(p.isHidden()) << "empty, it shows nothing and takes no taps";
    EXPECT_FALSE(UiManager::menu()->touchable());
    advance(SwfPlayer::ENABLE_DELAY_MS - SwfPlayer::UNLOAD_DELAY_MS - 1);
    EXPECT_FALSE(UiManager::menu()->touchable());
    advance(1);
    EXPECT_TRUE(UiManager::menu()->touchable());
    UiManager::disableView();
    advance(5000);
    EXPECT_FALSE(UiManager::menu()->touchable()) << "the second tap scheduled nothing";
    // It plays again afterwards.
    SwfPlayer& again = loaded();
    EXPECT_EQ(&again, &p);
    EXPECT_FALSE(p.isHidden());
}

// Taps in the moment between the back button and the unload show, hide or play;
// the close still comes on time, and the player opens and closes again after it.
TEST_F(Animation, TapsJustAfterBackDoNotHoldTheClose)
{
    struct Case {
        const char* name;
        std::function<void(SwfPlayer&)> tapAfterBack;
    };
    const std::vector<Case> cases = {
        {"background", [](SwfPlayer& p) { tapBackground(p); }},
        {"picture",
         [](SwfPlayer& p) {
             // Inside the picture, clear of the bar's parts.
             const QRectF pic = p.picture()->sceneBoundingRect();
             const QPointF at(pic.left() + 20, pic.top() + 20);
             for (QGraphicsItem* part : {static_cast<QGraphicsItem*>(p.bar()->dragMc),
                                         static_cast<QGraphicsItem*>(p.bar()->backMc),
                                         static_cast<QGraphicsItem*>(p.bar()->playMc),
                                         static_cast<QGraphicsItem*>(p.bar()->pauseMc)})
                 ASSERT_FALSE(part->sceneBoundingRect().contains(at));
             p.pressAt(at);
             p.releaseAt(at);
         }},
        {"play", [](SwfPlayer& p) { tap(p, p.bar()->playMc); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SwfPlayer& p = loaded();
        ASSERT_TRUE(p.isLoaded());
        tap(p, p.bar()->backMc);
        advance(SwfPlayer::UNLOAD_DELAY_MS / 2);
        c.tapAfterBack(p);
        advance(SwfPlayer::ENABLE_DELAY_MS);
        EXPECT_EQ(p.loader(), nullptr) << "unloaded";
        EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
        EXPECT_TRUE(p.isHidden());
        EXPECT_TRUE(UiManager::menu()->touchable());
    }
}

TEST_F(Animation, AMovieThatFailsToLoadLeavesTheBackButtonUsable)
{
    QFile bad(store.filePath("cartoon.swf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is not a movie");
    bad.close();
    UiManager::playVideo(QUrl::fromLocalFile(bad.fileName()).toString().toStdString());
    SwfPlayer& p = *UiManager::swfPlayer();
    advance(0);
    EXPECT_TRUE(p.hasFailed());
    EXPECT_FALSE(p.isLoaded());
    EXPECT_TRUE(p.background()->isVisible());
    EXPECT_TRUE(p.isBarInPlayer());
    advance(SwfPlayer::HIDE_DELAY_MS * 2);
    EXPECT_TRUE(p.isBarShown());
    // The app's leaving and returning leave it alone.
    UiManager::pauseVideo();
    UiManager::resumeVideo();
    EXPECT_TRUE(shows(p, p.bar()->playMc));
    // Play has nothing to play; the bar hides, and a tap brings it back.
    tap(p, p.bar()->playMc);
    advance(SwfPlayer::HIDE_DELAY_MS + CartoonPlayer::FADE_MS + 50);
    EXPECT_FALSE(p.isBarShown());
    tapBackground(p);
    ASSERT_TRUE(p.isBarShown());
    tap(p, p.bar()->backMc);
    advance(SwfPlayer::ENABLE_DELAY_MS);
    EXPECT_FALSE(p.background()->isVisible());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
    EXPECT_TRUE(UiManager::menu()->touchable());
}

// While the app is away a playing animation stands still and is silent, also
// when it left again before the resume that its last return had scheduled.
TEST_F(Animation, AwayItStandsStillAndSilent)
{
    main = std::make_unique<Main>();
    main->followActivation();
    kp::Lifecycle& life = kp::Lifecycle::instance();
    SwfPlayer& p = loaded();
    ASSERT_TRUE(p.isLoaded());
    tap(p, p.bar()->playMc);
    advance(500);
    ASSERT_TRUE(p.pictureClip()->isPlaying());
    ASSERT_TRUE(p.loader()->anySoundPlaying()) << "the sample speaks from its start";
    const auto expectAway = [&](int at) {
        expectAtFrame(p, at, false);
        EXPECT_FALSE(p.loader()->anySoundPlaying());
        EXPECT_TRUE(shows(p, p.bar()->playMc));
    };

    life.deactivate();
    const int at = p.pictureClip()->currentFrame();
    advance(1000);
    expectAway(at);

    // Back for less than the resume's delay, then away again.
    life.activate();
    advance(Main::RESUME_DELAY_MS - 500);
    expectAway(at);
    life.deactivate();
    advance(Main::RESUME_DELAY_MS);
    expectAway(at);

    // Each return still plays it again after its own delay.
    life.activate();
    advance(Main::RESUME_DELAY_MS);
    EXPECT_TRUE(p.pictureClip()->isPlaying());
    EXPECT_TRUE(p.loader()->anySoundPlaying());
    p.unloadAndStop();
}

TEST_F(Animation, PausedOrNotYetStartedItPlaysAMomentAfterTheAppReturns)
{
    main = std::make_unique<Main>();
    main->followActivation();
    kp::Lifecycle& life = kp::Lifecycle::instance();
    for (const bool startedFirst : {false, true}) {
        SCOPED_TRACE(startedFirst ? "paused by the pupil" : "not yet started");
        SwfPlayer& p = loaded();
        ASSERT_TRUE(p.isLoaded());
    ASSERT_TRUE(p.isLoaded());
        if (startedFirst) {
            tap(p, p.bar()->playMc);
            advance(500);
            tap(p, p.bar()->pauseMc);
        }
        const int at = p.pictureClip()->currentFrame();
        life.deactivate();
        EXPECT_TRUE(shows(p, p.bar()->playMc));
        advance(3000);
        expectAtFrame(p, at, false);
        life.activate();
        advance(Main::RESUME_DELAY_MS - 1);
        expectAtFrame(p, at, false);
        advance(1);
        EXPECT_TRUE(p.pictureClip()->isPlaying());
        EXPECT_TRUE(p.subtitleClip()->isPlaying());
        EXPECT_TRUE(shows(p, p.bar()->pauseMc));
        advance(500);
        EXPECT_GT(p.pictureClip()->currentFrame(), at);
        p.unloadAndStop();
    }
    // Nothing loaded: a return does nothing, and a video is left alone.
    life.deactivate();
    life.activate();
    advance(Main::RESUME_DELAY_MS);
    EXPECT_EQ(UiManager::swfPlayer()->loader(), nullptr);
}

} // namespace
