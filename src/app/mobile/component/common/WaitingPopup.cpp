/*
 * Plays a looping clip in the middle of the mask with a message under it. layout() builds the clip
 * and hands it to the juggler; closing() undoes both before the base removes the other parts.
 */
#include "app/mobile/component/common/WaitingPopup.h"

#include "platform/controls/AnimationClock.h"
#include "platform/display/Engine.h"
#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Scheduler.h"

#include <stdexcept>

WaitingPopup::WaitingPopup(std::string message, kp::TextFormatPtr format, std::vector<kp::TexturePtr> textures,
                           kp::DisplayObjectPtr mask)
    : PopupBase(nullptr, std::move(mask), false), message_(std::move(message)), format_(std::move(format)),
      textures_(std::move(textures))
{
    if (textures_.empty())
        throw std::invalid_argument("a waiting popup needs its frames");
}

void WaitingPopup::layout()
{
    // This popup has no background, so only the mask is added and positions are computed from the
    // mask's size.
    showMaskAndBackground();
    const kp::Stage* s = stage();
    // Falls back to the scheduler's rate when there is no stage or engine.
    const double fps = s && s->engine() ? s->engine()->frameRate() : kp::Scheduler::instance().frameRate();
    clip_ = std::make_shared<kp::MovieClip>(textures_, fps);
    clip_->setLoop(true);
    clip_->setPosition((mask_->width() - clip_->width()) / 2, (mask_->height() - clip_->height()) / 2);
    addChild(clip_);
    if (kp::Juggler* juggler = kp::jugglerFor(this))
        juggler->add(clip_);
    clip_->play();

    messageText_ = addText(message_, format_, mask_->width(), false);
    messageText_->setPosition(0, clip_->y() + clip_->height() + TEXT_GAP);
}

void WaitingPopup::closing()
{
    // The popup may be closed before layout() has made the clip.
    if (!clip_)
        return;
    clip_->stop();
    if (kp::Juggler* juggler = kp::jugglerFor(this))
        juggler->remove(clip_.get());
    // The clip was added with addChild() and not show(), so the base's parts list does not cover
    // it.
    clip_->removeFromParent();
    clip_->dispose();
    clip_.reset();
}
