/*
 * A switch whose thumb rests at the left when off and at the right when on. A touch is either a
 * tap, which flips the state, or a horizontal drag, which moves the thumb and decides by where it
 * is let go. Touch handling moves the thumb only during a drag; otherwise draw places it from
 * selected_, so each way a touch ends calls invalidate.
 */
#include "platform/controls/ToggleSwitch.h"

#include "platform/controls/ExclusiveTouch.h"
#include "platform/display/TouchEvent.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
constexpr double kDragThreshold = 8; // local units before a touch moves the thumb
} // namespace

ToggleSwitch::ToggleSwitch()
{
    addEventListener(Event::TOUCH, this, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

void ToggleSwitch::setIsSelected(bool on)
{
    if (on == selected_)
        return;
    selected_ = on;
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void ToggleSwitch::setSkin(DisplayObjectPtr& slot, DisplayObjectPtr skin)
{
    // The old skin is only taken out of the display tree, not disposed.
    if (slot && slot->parent() == this)
        DisplayObjectContainer::removeChild(slot.get());
    slot = std::move(skin);
    if (slot)
        slot->setTouchable(false);
    invalidate();
}

void ToggleSwitch::setThumb(DisplayObjectPtr thumb)
{
    setSkin(thumb_, std::move(thumb));
    thumbSize_ = sizeOf(thumb_.get());
}

void ToggleSwitch::setOnTrackSkin(DisplayObjectPtr skin)
{
    setSkin(onTrack_, std::move(skin));
    // Keeps the larger of each side over both tracks and never shrinks: 100 x 40 followed by 90 x
    // 50 gives 100 x 50.
    trackSize_ = sizeOf(onTrack_.get()).expandedTo(trackSize_);
}

void ToggleSwitch::setOffTrackSkin(DisplayObjectPtr skin)
{
    setSkin(offTrack_, std::move(skin));
    trackSize_ = sizeOf(offTrack_.get()).expandedTo(trackSize_);
}

DisplayObject* ToggleSwitch::currentTrack() const
{
    // The tracks are swapped in draw, so a pending one is run before answering.
    const_cast<ToggleSwitch*>(this)->validate();
    return (selected_ ? onTrack_ : offTrack_).get();
}

// A 120 wide switch with a 40 wide thumb leaves 80; a thumb wider than the switch cannot move.
double ToggleSwitch::thumbTravel() const { return std::max(0.0, actualWidth() - thumbSize_.width()); }

void ToggleSwitch::draw()
{
    const double w = pick(explicitWidth(), std::max(trackSize_.width(), thumbSize_.width()));
    const double h = pick(explicitHeight(), std::max(trackSize_.height(), thumbSize_.height()));
    setActualSize(w, h);
    DisplayObjectPtr shown = selected_ ? onTrack_ : offTrack_;
    DisplayObjectPtr hidden = selected_ ? offTrack_ : onTrack_;
    if (hidden && hidden != shown && hidden->parent() == this)
        DisplayObjectContainer::removeChild(hidden.get());
    // Index 0 keeps the track beneath the thumb.
    if (shown && shown->parent() != this)
        DisplayObjectContainer::addChildAt(shown, 0);
    sizeTo(shown.get(), w, h);
    if (shown)
        shown->setPosition(0, 0);
    if (thumb_) {
        if (thumb_->parent() != this)
            DisplayObjectContainer::addChild(thumb_);
        // During a drag the finger sets x, and a redraw must not pull the thumb back to an end.
        if (!dragging_)
            thumb_->setX(selected_ ? thumbTravel() : 0);
        thumb_->setY((h - thumbSize_.height()) / 2);
    }
}

void ToggleSwitch::onTouch(TouchEvent& e)
{
    if (!isEnabled())
        return;
    if (touchId_ < 0) {
        const Touch* t = e.getTouch(this, TouchPhase::BEGAN);
        if (!t)
            return;
        touchId_ = t->id();
        dragging_ = false;
        startX_ = t->getLocation(this).x();
        startThumbX_ = thumb_ ? thumb_->x() : 0;
        return;
    }
    const Touch* t = touchWithId(e, this, touchId_);
    if (!t)
        return;
    const QPointF p = t->getLocation(this);
    if (ExclusiveTouch::isClaimedByOther(touchId_, this)) {
        // A scroller took the finger: put the thumb back.
        touchId_ = -1;
        dragging_ = false;
        invalidate();
        return;
    }
    const double dx = p.x() - startX_;
    if (t->phase() == TouchPhase::MOVED) {
        const double dy = p.y() - t->getPreviousLocation(this).y();
        // The travel since the start must reach the threshold and exceed the latest vertical step.
        // The claim comes last because it takes the touch from other controls, and a refused claim
        // means no drag.
        if (!dragging_ && std::abs(dx) >= kDragThreshold && std::abs(dx) > std::abs(dy) &&
            ExclusiveTouch::claim(touchId_, this))
            dragging_ = true;
        if (dragging_ && thumb_)
            thumb_->setX(std::clamp(startThumbX_ + dx, 0.0, thumbTravel()));
    } else if (t->phase() == TouchPhase::ENDED) {
        // The state is reset before setIsSelected, so a redraw caused by a CHANGE listener already
        // puts the thumb at its end.
        const bool wasDragging = dragging_;
        if (ExclusiveTouch::claimedBy(touchId_) == this)
            ExclusiveTouch::release(touchId_);
        touchId_ = -1;
        dragging_ = false;
        if (wasDragging)
            setIsSelected(thumb_ && thumb_->x() > thumbTravel() / 2);
        else if (QRectF(0, 0, actualWidth(), actualHeight()).contains(p))
            setIsSelected(!selected_);
        // Needed even when the state stays the same, to send a thumb dragged partway back to its
        // end.
        invalidate();
    }
}

void ToggleSwitch::dispose()
{
    // The track not shown is outside the display tree, so it is disposed here.
    for (auto* s : {&thumb_, &onTrack_, &offTrack_})
        if (*s && (*s)->parent() != this)
            (*s)->dispose();
    Control::dispose();
}

} // namespace kp
