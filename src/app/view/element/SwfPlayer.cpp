/*
 * Plays an animation through a MovieLoader and keeps the control bar in step with it.
 * loadAndPlay() resets the state and starts a load that ends in onLoaded() or onFailed(), and both
 * put the bar into the scene. After that, taps and drags on the bar drive the picture and subtitle
 * clips together, while a frame listener moves the knob. onBack() only marks the player as
 * closing; a delayed unloadAndStop() does the teardown.
 */
#include "app/view/element/SwfPlayer.h"

#include "app/manager/UiManager.h"
#include "app/view/element/ControlBarMc.h"
#include "platform/movie/MovieLoader.h"
#include "platform/runtime/AudioPlayback.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QGraphicsRectItem>
#include <QUrl>

#include <algorithm>
#include <cmath>

SwfPlayer::SwfPlayer()
{
    // The bar joins the player only once an animation has loaded.
    scene_.removeItem(bar_);
}

// unloadAndStop() takes the bar out of the scene, and Qt then leaves the item to its caller, so
// the bar has to go back last.
SwfPlayer::~SwfPlayer()
{
    stopKnob();
    unloadAndStop();
    scene_.addItem(bar_); // the scene deletes it
}

// Frames count from 1: of 200 frames, a fraction of 0.5 gives 100, while 0.003 gives 0.6, which
// floors to 0 and is raised to 1.
int SwfPlayer::frameAt(double knobY, int totalFrames)
{
    return std::max(1, int(std::floor(ControlBarMc::fractionAt(knobY) * totalFrames)));
}

// Turns false at the back tap, although the loader lives on until the delayed unload.
bool SwfPlayer::isLoaded() const
{
    return loader_ && loader_->isLoaded() && !closing_;
}

bool SwfPlayer::isLoading() const
{
    return loader_ && !loader_->isLoaded() && !failed_;
}

kp::movie::Clip* SwfPlayer::pictureClip() const
{
    kp::movie::Clip* root = loader_ ? loader_->content() : nullptr;
    if (!root)
        return nullptr;
    kp::movie::Clip* main = root->getChildByName("main_mc");
    return main ? main : root;
}

// Without main_mc the root itself is the picture clip, so zimu_mc is not reported even if it
// exists.
kp::movie::Clip* SwfPlayer::subtitleClip() const
{
    kp::movie::Clip* root = loader_ ? loader_->content() : nullptr;
    return root && root->getChildByName("main_mc") ? root->getChildByName("zimu_mc") : nullptr;
}

QGraphicsItem* SwfPlayer::picture() const
{
    return loader_ && loader_->isLoaded() ? loader_->display() : nullptr;
}

bool SwfPlayer::isBarInPlayer() const
{
    return bar_->scene() == &scene_;
}

// Leaves the movie waiting: playback begins with onPlayMcClick(). An earlier loader is torn down
// first, because unloadAndStop() sets the normal display state and voice audio, which the steps
// below then replace.
void SwfPlayer::loadAndPlay(const std::string& url)
{
    if (loader_)
        unloadAndStop();
    closing_ = false;
    failed_ = false;
    bg_->setVisible(true);
    kp::Device::setDisplayState(kp::Device::FULL_SCREEN_INTERACTIVE);
    bar_->showPlaying(false);
    _isPaused = true;
    bar_->setKnobY(ControlBarMc::TRACK_START);
    showBar();

    const QUrl u(QString::fromStdString(url));
    const std::string path = u.isLocalFile() ? u.toLocalFile().toStdString() : url;
    loader_ = std::make_unique<kp::movie::MovieLoader>();
    loader_->onComplete = [this] { onLoaded(); };
    loader_->onError = [this](const std::string& reason) { onFailed(reason); };
    loader_->load(path);

    kp::AudioPlayback::setMode(kp::AudioPlayback::MEDIA);
    kp::AudioPlayback::setUseSpeakerphoneForVoice(false);
    scheduleHide();
}

void SwfPlayer::onLoaded()
{
    if (!loader_->warning().empty())
        kp::Log::line("animation cartoon: " + loader_->warning());
    clipsTo(1);
    QGraphicsItem* item = loader_->display();
    const QSizeF stage = loader_->stageSize();
    // The stage stands for the 720 x 576 picture, turned onto the portrait screen.
    if (stage.width() > 0 && stage.height() > 0)
        item->setTransform(QTransform::fromScale(PICTURE_W / stage.width(), PICTURE_H / stage.height()));
    // Qt applies the item's transform before scale, rotation and position, so the stage reaches
    // picture size first: a 360 x 288 stage is doubled both ways, then turned.
    item->setRotation(90);
    item->setScale(pictureScale());
    item->setPos(picturePos());
    item->setZValue(1);
    scene_.addItem(item);
    tapsToggle_ = true;
    joinBar();
}

void SwfPlayer::onFailed(const std::string& reason)
{
    // Nothing to play: the background and the bar stay, so the back button
    // lets the pupil leave; taps on the background bring the bar back.
    kp::Log::line("animation cartoon cannot be played: " + reason);
    failed_ = true;
    tapsToggle_ = true;
    joinBar();
}

void SwfPlayer::joinBar()
{
    if (bar_->scene() != &scene_)
        scene_.addItem(bar_);
}

void SwfPlayer::clipsTo(int frame)
{
    for (kp::movie::Clip* c : {pictureClip(), subtitleClip()})
        if (c)
            c->gotoAndStop(frame);
}

void SwfPlayer::playClips()
{
    for (kp::movie::Clip* c : {pictureClip(), subtitleClip()})
        if (c)
            c->play();
}

void SwfPlayer::stopClips()
{
    for (kp::movie::Clip* c : {pictureClip(), subtitleClip()})
        if (c)
            c->stop();
}

void SwfPlayer::startKnob()
{
    // Keeps at most one listener when play is followed by a knob release.
    stopKnob();
    knobFrames_ = kp::Scheduler::instance().addFrameListener([this](double) {
        kp::movie::Clip* clip = pictureClip();
        if (!clip || clip->totalFrames() <= 0)
            return;
        if (clip->currentFrame() >= clip->totalFrames()) {
            // The end: back to the start, standing; not the pupil's pause.
            bar_->setKnobY(ControlBarMc::TRACK_START);
            bar_->showPlaying(false);
            clipsTo(1);
            stopKnob();
            return;
        }
        // The cast keeps the division fractional: frame 50 of 200 gives 0.25, where integers would
        // give 0.
        bar_->setKnobY(ControlBarMc::knobAt(double(clip->currentFrame()) / clip->totalFrames()));
    });
}

void SwfPlayer::stopKnob()
{
    if (knobFrames_)
        kp::Scheduler::instance().removeFrameListener(knobFrames_);
    knobFrames_ = 0;
}

void SwfPlayer::onPlayMcClick()
{
    playClips();
    bar_->showPlaying(true);
    startKnob();
    _isPaused = false;
    scheduleHide();
}

void SwfPlayer::onPauseMcClick()
{
    stopClips();
    bar_->showPlaying(false);
    stopKnob();
    _isPaused = true;
}

// The listener has to stop as well, or it would set the knob from the clip's frame during the
// drag.
void SwfPlayer::onKnobPressed()
{
    stopClips();
    stopKnob();
}

void SwfPlayer::onKnobMoved(double)
{
    if (kp::movie::Clip* clip = pictureClip())
        clipsTo(frameAt(bar_->knobY(), clip->totalFrames()));
}

void SwfPlayer::onKnobReleased()
{
    bar_->showPlaying(true);
    playClips();
    startKnob();
    scheduleHide();
}

void SwfPlayer::onBack()
{
    if (closing_)
        return; // a second tap before it has closed
    closing_ = true;
    clipsTo(1);
    cancelPending();
    scheduleClose(UNLOAD_DELAY_MS, [this] {
        unloadAndStop();
        hide(); // stays on the native stage, showing nothing and taking no taps
    });
    // Counted from the tap, not from the unload, and independent of the player's lifetime because
    // nothing is captured.
    kp::Scheduler::instance().setTimeout(ENABLE_DELAY_MS, [] { UiManager::enableView(); });
}

// Also runs without a loader and can be repeated. The knob listener goes first because it reads
// clips the loader owns. closing_ and failed_ keep their values until the next loadAndPlay().
void SwfPlayer::unloadAndStop()
{
    stopKnob();
    if (kp::Device::displayState() != kp::Device::NORMAL)
        kp::Device::setDisplayState(kp::Device::NORMAL);
    if (bar_->scene() == &scene_)
        scene_.removeItem(bar_);
    tapsToggle_ = false;
    if (loader_) {
        stopClips();
        // The loader takes its picture off the scene, stops its sounds and deletes it.
        loader_->unloadAndStop();
        loader_.reset();
    }
    bg_->setVisible(false);
    kp::AudioPlayback::setMode(kp::AudioPlayback::VOICE);
    kp::AudioPlayback::setUseSpeakerphoneForVoice(true);
}
