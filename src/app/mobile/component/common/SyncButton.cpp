/*
 * Switches a button between two skins and turns it frame by frame. current_ holds the skin for the
 * still state, so setNeedSync() can change it during a turn and reset() brings it up afterwards.
 */
#include "app/mobile/component/common/SyncButton.h"

#include "platform/display/Event.h"

SyncButton::SyncButton(kp::DisplayObjectPtr defaultSkin, kp::DisplayObjectPtr disabledSkin,
                       kp::DisplayObjectPtr updatedSkin)
    : default_(std::move(defaultSkin)), updated_(std::move(updatedSkin)), current_(default_)
{
    setDisabledSkin(std::move(disabledSkin));
    show(default_);
    // The pivot at the skin's centre makes rotation turn the button in place; it is taken from the
    // default skin only.
    if (default_) {
        setPivotX(default_->width() / 2);
        setPivotY(default_->height() / 2);
    }
}

void SyncButton::show(const kp::DisplayObjectPtr& skin)
{
    setDefaultSkin(skin);
    validate(); // the new skin shows in this frame
}

void SyncButton::setNeedSync(bool on)
{
    needSync_ = on;
    // Without an updated skin the default one stays, though needSync_ is still set.
    current_ = on && updated_ ? updated_ : default_;
    if (!turning_)
        show(current_);
}

void SyncButton::rotate()
{
    // Keeps a repeated call from adding the frame listener again.
    if (turning_)
        return;
    turning_ = true;
    show(default_);
    // At 0.3 radians a frame, a full turn takes about 21 frames.
    addEventListener(kp::Event::ENTER_FRAME, this, [this](kp::Event&) { setRotation(rotation() + TURN_PER_FRAME); });
}

void SyncButton::reset()
{
    turning_ = false;
    removeEventListener(kp::Event::ENTER_FRAME, this);
    setRotation(0);
    show(current_);
}

void SyncButton::dispose()
{
    turning_ = false;
    removeEventListener(kp::Event::ENTER_FRAME, this);
    // Skins not shown at the moment are not children: dispose them here.
    for (auto* skin : {&default_, &updated_})
        if (*skin && (*skin)->parent() != this)
            (*skin)->dispose();
    default_.reset();
    updated_.reset();
    current_.reset();
    kp::Button::dispose();
}
