// The video player on a real "cartoon.flv", headless: the picture's place, the
// control bar's buttons and knob, its hiding, and the closing.
#include "UnitsFixture.h"
#include "app/view/element/ControlBarMc.h"
#include "app/view/element/FlvPlayer.h"
#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>

namespace {

using unitstest::connected;
using unitstest::nativeCalls;

class Cartoon : public unitstest::UnitsFixture {
protected:
    void SetUp() override
    {
        UnitsFixture::SetUp();
        UiManager::init(root.get());
        window = std::make_unique<kp::NativeWindow>(*engine, kp::Device::current(), true);
        unpack(102);
        url = QUrl::fromLocalFile(unitFolder(102) + "/cartoon.flv").toString().toStdString();
    }
    void TearDown() override
    {
        UiManager::reset();
        window.reset();
        kp::Device::reset();
        UnitsFixture::TearDown();
    }
    static QPointF centre(QGraphicsItem* item) { return item->sceneBoundingRect().center(); }
    void tap(FlvPlayer& p, QGraphicsItem* item)
    {
        p.pressAt(centre(item));
        p.releaseAt(centre(item));
    }
    std::unique_ptr<kp::NativeWindow> window;
    std::string url;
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
    ASSERT_TRUE(waitFor([&] { return p.duration() > 0 && p.framesShown() > 0; }, 20000)) << "the video did not decode";
    EXPECT_EQ(p.stream()->playbackState(), QMediaPlayer::PlayingState);
    EXPECT_FALSE(p.picture()->pixmap().isNull());

    // Not paused: the bar hides 3000 ms after it showed.
    advance(FlvPlayer::HIDE_DELAY_MS + CartoonPlayer::FADE_MS + 50);
    EXPECT_FALSE(p.isBarShown());
    // A tap on the background brings it back; pause keeps it up.
    p.pressAt({10, 10});
    p.releaseAt({10, 10});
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
    UiManager::playVideo(url);
    FlvPlayer& p = *UiManager::flvPlayer();
    ASSERT_TRUE(waitFor([&] { return p.duration() > 0; }, 20000));
    if (!p.isBarShown()) {
        p.pressAt({10, 10});
        p.releaseAt({10, 10});
    }
    QGraphicsItem* knob = p.bar()->dragMc;
    // The 6 s video plays in wall time; on a loaded machine it can end before this.
    if (p.bar()->playMc->isVisible() || p.stream()->position() > 3000) // ended, or about to
        GTEST_SKIP() << "the video played past its middle before the knob was pressed";
    p.pressAt(centre(knob));
    EXPECT_TRUE(p.isInUse());
    EXPECT_NE(p.stream()->playbackState(), QMediaPlayer::PlayingState);
    p.moveTo(p.bar()->mapToScene(QPointF(ControlBarMc::TRACK_X, -12.5)));
    EXPECT_NEAR(p.bar()->knobY(), -12.5, 0.5);
    // The stream seeks asynchronously.
    const auto nearHalf = [&] { return std::abs(double(p.stream()->position()) / 1000.0 - p.duration() / 2) < 0.1; };
    EXPECT_TRUE(waitFor(nearHalf, 5000)) << p.stream()->position() << " ms of " << p.duration() << " s";
    p.moveTo(p.bar()->mapToScene(QPointF(ControlBarMc::TRACK_X, 2000)));
    EXPECT_EQ(p.bar()->knobY(), ControlBarMc::TRACK_END) << "kept within the track";
    p.releaseAt(centre(knob));
    EXPECT_FALSE(p.isInUse());
    EXPECT_TRUE(p.bar()->pauseMc->isVisible());
    EXPECT_EQ(p.stream()->playbackState(), QMediaPlayer::PlayingState);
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

TEST_F(Cartoon, AVideoThatCannotBePlayedStillClosesWithItsBackButton)
{
    QFile bad(store.filePath("bad.flv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a video");
    bad.close();
    UiManager::playVideo(QUrl::fromLocalFile(bad.fileName()).toString().toStdString());
    FlvPlayer& p = *UiManager::flvPlayer();
    waitFor([&] { return p.stream()->error() != QMediaPlayer::NoError; }, 5000);
    EXPECT_TRUE(p.background()->isVisible());
    EXPECT_TRUE(p.bar()->isVisible());
    tap(p, p.bar()->backMc);
    advance(FlvPlayer::ENABLE_DELAY_MS);
    EXPECT_FALSE(p.isLoaded());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::NORMAL);
}

} // namespace
