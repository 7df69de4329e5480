/*
 * Drives a circular button through playing, paused and stopped by switching between three centred
 * icons and starting or halting the frame updates that advance the ring. Each change dispatches
 * its event last, so listeners find the button already in its new state.
 */
#include "app/view/element/SoundCircleButton.h"

#include "app/enum/AtlasEnum.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/display/Image.h"
#include "platform/runtime/Scheduler.h"

SoundCircleButton::SoundCircleButton(double r, std::shared_ptr<kp::Image> icon) : CircleButton(r)
{
    if (icon) {
        // The name must be read here, before the move below empties the pointer.
        const double dx = icon->name() == PLAY_ICON_NAME ? 3 : 0;
        icon_ = addCentred(std::move(icon), dx);
    }
    pauseIcon_ = addCentred(TextureUtil::getImage(AtlasEnum::ICON_PAUSE));
    pauseIcon_->setVisible(false);
    resumeIcon_ = addCentred(TextureUtil::getImage(AtlasEnum::ICON_PLAY), 4);
    resumeIcon_->setVisible(false);
}

void SoundCircleButton::play(double ms)
{
    ring_.start(ms, kp::Scheduler::instance().frameRate());
    startFrames();
    showPlaying(true);
    dispatchEventWith(PLAY);
}

void SoundCircleButton::pause()
{
    // The ring is left as it is, unlike in stop(), so resume() carries on from the same point
    // without needing the length again.
    stopFrames();
    showPlaying(false);
    dispatchEventWith(PAUSE);
}

void SoundCircleButton::resume()
{
    startFrames();
    showPlaying(true);
    dispatchEventWith(RESUME);
}

void SoundCircleButton::stop()
{
    clearRing();
    stopFrames();
    setActive(false);
    if (icon_)
        icon_->setVisible(true);
    for (auto* part : {pauseIcon_.get(), resumeIcon_.get()})
        if (part)
            part->setVisible(false);
    dispatchEventWith(STOP);
}

void SoundCircleButton::showPlaying(bool playing)
{
    setActive(true);
    if (icon_)
        icon_->setVisible(false);
    if (pauseIcon_)
        pauseIcon_->setVisible(playing);
    if (resumeIcon_)
        resumeIcon_->setVisible(!playing);
}

void SoundCircleButton::onFrame()
{
    // A finished ring takes the same path as a stop from outside, so listeners get one "stop"
    // event for both.
    if (advanceRing())
        stop();
}

void SoundCircleButton::dispose()
{
    // Frames are halted first so that no update runs while the icons are being freed.
    stopFrames();
    freeParts({&icon_, &pauseIcon_, &resumeIcon_});
    CircleButton::dispose();
}
