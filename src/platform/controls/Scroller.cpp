/*
 * Moves a viewport sprite vertically behind a frame, driven by touches, throws and tweens. draw()
 * gets the content height from the layoutContent hook and derives maxPos_, the end of the range
 * for pos_. A drag in onTouch sets the position directly; on release startAnimation may take over,
 * and onFrame then advances the motion until finishScrolling ends it. reportedStart_ spans drag,
 * throw and snap back, so together they give one SCROLL_START and one SCROLL_COMPLETE.
 */
#include "platform/controls/Scroller.h"

#include "platform/controls/AnimationClock.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/ExclusiveTouch.h"
#include "platform/display/Juggler.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/Transitions.h"

#include <algorithm>
#include <cmath>

namespace kp {

namespace {
// The address identifies the listener; the value is never read.
const char kAnimation = 0; // owner key of the frame listener that moves the content
constexpr double kVelocityWindow = 0.1;   // seconds of finger motion a throw is measured over
constexpr double kMinThrowVelocity = 0.02; // units per millisecond; slower ends the motion
constexpr double kEdgeDamping = 0.98;      // velocity kept per millisecond past an edge
constexpr double kThumbFade = 0.25;        // seconds
} // namespace

Scroller::Scroller() : viewPort_(std::make_shared<Sprite>())
{
    DisplayObjectContainer::addChild(viewPort_);
    addEventListener(Event::TOUCH, this, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

// A claim on a touch must not outlive the scroller it names.
Scroller::~Scroller() { releaseTouch(); }

double Scroller::verticalScrollPosition() const
{
    const_cast<Scroller*>(this)->validate();
    return pos_;
}

double Scroller::maxVerticalScrollPosition() const
{
    // maxPos_ is computed in draw(), so pending changes are applied before it is read.
    const_cast<Scroller*>(this)->validate();
    return maxPos_;
}

double Scroller::viewWidth() const { return actualWidth() - padL_ - padR_; }
double Scroller::viewHeight() const { return actualHeight() - padT_ - padB_; }

void Scroller::setBottomMargin(double m)
{
    bottomMargin_ = m;
    invalidate();
}

void Scroller::setBackgroundSkin(DisplayObjectPtr skin)
{
    setSkinChild(background_, std::move(skin), 0);
}

void Scroller::setVerticalScrollBarThumb(DisplayObjectPtr thumb)
{
    setSkinChild(thumb_, std::move(thumb), -1);
    // A thumb set during a motion shows at once; one set after a motion has ended starts hidden.
    if (thumb_)
        thumb_->setAlpha(thumbAlpha_);
}

void Scroller::setClipContent(bool on)
{
    clip_ = on;
    invalidate();
}

double Scroller::clampToBounds(double v) const { return std::clamp(v, 0.0, std::max(0.0, maxPos_)); }

void Scroller::setVerticalScrollPosition(double v) { scrollToPosition(v, 0); }

void Scroller::scrollToPosition(double v, double duration)
{
    // Forces a fresh layout, so that the clamp below works with the current maxPos_.
    invalidate();
    validate();
    if (duration <= 0) {
        stopScrolling();
        applyPosition(clampToBounds(v));
        return;
    }
    // The target is not clamped: a tween that ends out of bounds is followed by a snap back in
    // onFrame.
    tweenTo(v, duration, Transitions::EASE_OUT);
}

void Scroller::stopScrolling()
{
    if (anim_ != Anim::NONE)
        finishScrolling();
}

void Scroller::applyPosition(double v)
{
    // An unchanged position causes no layout and no SCROLL event.
    if (v == pos_)
        return;
    pos_ = v;
    viewPort_->setY(padT_ - pos_);
    layoutThumb();
    // The hook runs before the event, so subclasses have updated their content by the time
    // listeners look at it.
    scrollChanged();
    dispatchEventWith(ControlEvents::SCROLL);
}

void Scroller::draw()
{
    // NaN tells layoutContent that this side is not fixed; the size then follows the content.
    const double vw = hasExplicitWidth() ? explicitWidth() - padL_ - padR_ : NaN;
    const double vh = hasExplicitHeight() ? explicitHeight() - padT_ - padB_ : NaN;
    double w = 0, h = 0;
    const auto measure = [&] {
        contentH_ = layoutContent(vw, vh);
        w = pick(explicitWidth(), viewPort_->width() + padL_ + padR_);
        h = pick(explicitHeight(), contentH_ + padT_ + padB_ + bottomMargin_);
        setActualSize(w, h);
        // Content 1000, margin 20, no padding and height 700 give 320. When the height follows the
        // content, the result is 0 and nothing scrolls.
        maxPos_ = std::max(0.0, padT_ + contentH_ + padB_ + bottomMargin_ - h);
    };
    measure();
    bool moved = false;
    // During a drag or an animation the position may be past an edge on purpose, so only a resting
    // scroller is corrected here.
    if (!dragging_ && anim_ == Anim::NONE && clampToBounds(pos_) != pos_) {
        // The content shrank under the position: lay out again where it now stands.
        pos_ = clampToBounds(pos_);
        moved = true;
        measure();
    }
    sizeTo(background_.get(), w, h);
    if (clip_)
        setClipRect(QRectF(0, 0, w, h));
    else if (clipRect())
        setClipRect(std::nullopt);
    viewPort_->setPosition(padL_, padT_ - pos_);
    layoutThumb();
    if (moved)
        dispatchEventWith(ControlEvents::SCROLL);
}

void Scroller::releaseTouch()
{
    // The claim may belong to another control, which must keep it.
    if (touchId_ >= 0 && ExclusiveTouch::claimedBy(touchId_) == this)
        ExclusiveTouch::release(touchId_);
    touchId_ = -1;
    dragging_ = false;
}

void Scroller::onTouch(TouchEvent& e)
{
    if (!isEnabled()) {
        releaseTouch();
        return;
    }
    // One finger is followed at a time; while touchId_ is set, a second finger cannot start
    // anything.
    if (touchId_ < 0) {
        const Touch* t = e.getTouch(this, TouchPhase::BEGAN);
        if (!t)
            return;
        touchId_ = t->id();
        // Children may have grown since the last layout: measure before the drag.
        invalidate();
        validate();
        startY_ = t->getLocation(this).y();
        if (anim_ != Anim::NONE) {
            // The finger stops a moving list: that touch is no tap on a row.
            ExclusiveTouch::claim(touchId_, this);
            // Stopped without finishScrolling, so no SCROLL_COMPLETE goes out yet: a drag may
            // continue the motion. If none follows, settle() ends it on release.
            anim_ = Anim::NONE;
            removeEventListener(Event::ENTER_FRAME, &kAnimation);
        }
        startPos_ = pos_;
        samples_.clear();
        samples_.emplace_back(t->timestamp(), pos_);
        return;
    }
    const Touch* t = touchWithId(e, this, touchId_);
    if (!t)
        return;
    if (t->phase() == TouchPhase::MOVED) {
        const double dy = t->getLocation(this).y() - startY_;
        // Until the finger has moved minDrag_, the touch stays unclaimed and can still become a
        // tap on a row.
        if (!dragging_ && std::abs(dy) >= minDrag_) {
            if (ExclusiveTouch::isClaimedByOther(touchId_, this))
                return; // a nested scroller or a switch has it
            ExclusiveTouch::claim(touchId_, this);
            dragging_ = true;
            if (!reportedStart_) {
                reportedStart_ = true;
                dispatchEventWith(ControlEvents::SCROLL_START);
            }
            dispatchEventWith(ControlEvents::BEGIN_INTERACTION);
            showThumb();
        }
        if (dragging_) {
            // Moving the finger down lowers the position. Past an edge only a part of the excess
            // counts: with elasticity_ at 0.5, -40 becomes -20.
            double v = startPos_ - dy;
            if (v < 0)
                v = elastic_ ? v * elasticity_ : 0;
            else if (v > maxPos_)
                v = elastic_ ? maxPos_ + (v - maxPos_) * elasticity_ : maxPos_;
            applyPosition(v);
            samples_.emplace_back(t->timestamp(), pos_);
            // Drops old samples but keeps two, the fewest that give a velocity.
            while (samples_.size() > 2 && samples_.back().first - samples_.front().first > kVelocityWindow)
                samples_.pop_front();
        }
    } else if (t->phase() == TouchPhase::ENDED) {
        // Saved first, because releaseTouch() clears dragging_.
        const bool wasDragging = dragging_;
        const double endTime = t->timestamp();
        releaseTouch();
        if (!wasDragging) {
            if (anim_ == Anim::NONE)
                settle();
            return;
        }
        dispatchEventWith(ControlEvents::END_INTERACTION);
        // A listener may have disposed of this object; going on would install the frame listener
        // again.
        if (isDisposed())
            return;
        // A finger held still before lifting adds the same position at a later time, which lowers
        // the measured speed, down to 0 after a long enough hold.
        samples_.emplace_back(endTime, pos_);
        while (samples_.size() > 2 && endTime - samples_.front().first > kVelocityWindow)
            samples_.pop_front();
        // In milliseconds: 30 units over 0.1 s give dt = 100 and a velocity of 0.3.
        const double dt = (samples_.back().first - samples_.front().first) * 1000.0;
        velocity_ = dt > 0 ? (samples_.back().second - samples_.front().second) / dt : 0;
        // Out of bounds, the snap back takes priority over a throw, however fast the finger was.
        if (pos_ < 0 || pos_ > maxPos_)
            tweenTo(clampToBounds(pos_), snapDuration_, Transitions::EASE_OUT);
        else if (std::abs(velocity_) >= kMinThrowVelocity)
            startAnimation(Anim::THROW);
        else
            finishScrolling();
    }
}

void Scroller::settle()
{
    // After a touch that stopped a motion: back inside the bounds, else done.
    if (pos_ < 0 || pos_ > maxPos_)
        tweenTo(clampToBounds(pos_), snapDuration_, Transitions::EASE_OUT);
    else if (reportedStart_)
        finishScrolling();
}

// Starts from the current position, so it can take over from a throw or another tween midway.
void Scroller::tweenTo(double target, double duration, const std::string& ease)
{
    tweenFrom_ = pos_;
    tweenTo_ = target;
    tweenTime_ = 0;
    tweenDuration_ = duration;
    tweenEase_ = ease;
    startAnimation(Anim::TWEEN);
}

void Scroller::startAnimation(Anim a)
{
    anim_ = a;
    // Already set when a drag leads into a throw or snap back, which then count as the same
    // scroll.
    if (!reportedStart_) {
        reportedStart_ = true;
        dispatchEventWith(ControlEvents::SCROLL_START);
    }
    showThumb();
    addEventListener(Event::ENTER_FRAME, &kAnimation, [this](Event& e) {
        // The event's data is the time passed in seconds; anything but a number counts as 0.
        onFrame(e.data().is_number() ? e.data().get<double>() : 0.0);
    });
}

void Scroller::onFrame(double seconds)
{
    // The content may have changed since the last frame, and the edge tests below need a current
    // maxPos_.
    validate();
    if (anim_ == Anim::THROW) {
        const double ms = seconds * 1000.0;
        const bool outside = pos_ < 0 || pos_ > maxPos_;
        // Raising to the power of the elapsed time makes the slowdown independent of the frame
        // rate. Past an edge, a 16 ms frame keeps 0.98^16, about 72% of the velocity.
        velocity_ *= std::pow(outside ? kEdgeDamping : deceleration_, ms);
        double v = pos_ + velocity_ * ms;
        if (!elastic_ && (v < 0 || v > maxPos_)) {
            v = clampToBounds(v);
            // A throw without elasticity stops dead at the edge; zero velocity makes the test
            // below finish it in this same frame.
            velocity_ = 0;
        }
        applyPosition(v);
        if (std::abs(velocity_) < kMinThrowVelocity) {
            if (pos_ < 0 || pos_ > maxPos_)
                tweenTo(clampToBounds(pos_), snapDuration_, Transitions::EASE_OUT);
            else
                finishScrolling();
        }
    } else if (anim_ == Anim::TWEEN) {
        tweenTime_ += seconds;
        // A zero duration completes on the first frame, and the cap at 1 makes a late last frame
        // land on the target.
        const double r = tweenDuration_ > 0 ? std::min(1.0, tweenTime_ / tweenDuration_) : 1.0;
        applyPosition(tweenFrom_ + (tweenTo_ - tweenFrom_) * Transitions::get(tweenEase_)(r));
        if (r >= 1.0) {
            // Reached when the requested target was out of range or the content shrank during the
            // tween.
            if (pos_ < 0 || pos_ > maxPos_)
                tweenTo(clampToBounds(pos_), snapDuration_, Transitions::EASE_OUT);
            else
                finishScrolling();
        }
    }
}

void Scroller::finishScrolling()
{
    anim_ = Anim::NONE;
    velocity_ = 0;
    removeEventListener(Event::ENTER_FRAME, &kAnimation);
    if (thumb_) {
        if (Juggler* j = jugglerFor(this)) {
            j->removeTweens(thumb_.get());
            j->tween(thumb_, kThumbFade)->fadeTo(0);
        } else {
            thumb_->setAlpha(0);
        }
    }
    thumbAlpha_ = 0;
    if (reportedStart_) {
        // Cleared before the event, so a scroll started by a listener reports its own
        // SCROLL_START.
        reportedStart_ = false;
        dispatchEventWith(ControlEvents::SCROLL_COMPLETE);
    }
}

void Scroller::showThumb()
{
    thumbAlpha_ = 1;
    if (!thumb_)
        return;
    // A fade begun by finishScrolling would otherwise go on lowering the alpha.
    if (Juggler* j = jugglerFor(this))
        j->removeTweens(thumb_.get());
    thumb_->setAlpha(1);
}

void Scroller::layoutThumb()
{
    if (!thumb_)
        return;
    const double h = actualHeight(), w = actualWidth();
    const double total = h + maxPos_;
    thumb_->setVisible(maxPos_ > 0);
    if (maxPos_ <= 0)
        return;
    // The visible share of the whole: height 700 with maxPos_ 700 gives 350. Past an edge the
    // thumb shrinks by the overshoot, down to 12 at least.
    double thumbH = h * h / total;
    if (pos_ < 0)
        thumbH += pos_;
    else if (pos_ > maxPos_)
        thumbH -= pos_ - maxPos_;
    thumbH = std::max(thumbH, 12.0);
    thumb_->setHeight(thumbH);
    // The early return above keeps maxPos_ from being zero here. The clamp holds the thumb at the
    // end of its track while the content is past an edge.
    const double y = std::clamp((h - thumbH) * pos_ / maxPos_, 0.0, h - thumbH);
    thumb_->setPosition(w - thumb_->width(), y);
}

void Scroller::dispose()
{
    releaseTouch();
    // Motion cut short here ends without finishScrolling, so this method sends no SCROLL_COMPLETE
    // itself.
    removeEventListener(Event::ENTER_FRAME, &kAnimation);
    anim_ = Anim::NONE;
    Control::dispose();
}

} // namespace kp
