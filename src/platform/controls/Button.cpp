/*
 * Follows a single finger from press to release and shows the matching skin, icon and label.
 * Setters and touch handling only record state and call invalidate(); draw() later picks the skin
 * for the state, updates the label and lets layoutContent() measure and place everything. touchId_
 * and claimListener_ live as long as a press does, and releaseTouch() ends both. TRIGGERED is sent
 * only from a release inside the button's bounds.
 */
#include "platform/controls/Button.h"

#include "platform/display/TouchEvent.h"

namespace kp {

Button::Button() : label_(std::make_shared<TextRenderer>())
{
    label_->setTouchable(false);
    label_->setVisible(false);
    DisplayObjectContainer::addChild(label_);
    addEventListener(Event::TOUCH, this, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); });
}

Button::~Button()
{
    // The claim callback captures this and must not outlive the button.
    if (claimListener_)
        ExclusiveTouch::removeListener(claimListener_);
}

void Button::replaceSkin(DisplayObjectPtr& slot, DisplayObjectPtr s)
{
    if (slot == s)
        return;
    // A replaced skin that is on show leaves at once. Clearing shownSkin_ makes the next draw()
    // add whichever skin fits, even the same object if another slot still holds it.
    if (slot && slot == shownSkin_) {
        DisplayObjectContainer::removeChild(slot.get());
        shownSkin_ = nullptr;
    }
    slot = std::move(s);
    invalidate();
}

void Button::setDefaultSkin(DisplayObjectPtr s) { replaceSkin(defaultSkin_, std::move(s)); }
void Button::setUpSkin(DisplayObjectPtr s) { replaceSkin(upSkin_, std::move(s)); }
void Button::setDownSkin(DisplayObjectPtr s) { replaceSkin(downSkin_, std::move(s)); }
void Button::setDisabledSkin(DisplayObjectPtr s) { replaceSkin(disabledSkin_, std::move(s)); }

DisplayObject* Button::currentSkin() const
{
    // Skins are swapped in draw(), so a pending one has to run first.
    const_cast<Button*>(this)->validate();
    return shownSkin_.get();
}

void Button::setLabel(std::string text)
{
    if (text == labelText_)
        return;
    labelText_ = std::move(text);
    invalidate();
}

void Button::setLabelTextFormat(const TextFormat& f)
{
    labelFormat_ = f;
    invalidate();
}

void Button::setDisabledLabelTextFormat(std::optional<TextFormat> f)
{
    disabledFormat_ = std::move(f);
    invalidate();
}

void Button::setDefaultIcon(DisplayObjectPtr icon)
{
    if (icon == icon_)
        return;
    // The old icon is removed only while it is still this button's child; it may have been moved
    // to another parent since.
    if (icon_ && icon_->parent() == this)
        DisplayObjectContainer::removeChild(icon_.get());
    icon_ = std::move(icon);
    if (icon_) {
        icon_->setTouchable(false);
        DisplayObjectContainer::addChild(icon_);
    }
    invalidate();
}

void Button::setIconPosition(std::string pos)
{
    iconPosition_ = std::move(pos);
    invalidate();
}

void Button::setGap(double g)
{
    gap_ = g;
    invalidate();
}

void Button::setHorizontalAlign(std::string a)
{
    hAlign_ = std::move(a);
    invalidate();
}

void Button::setIsEnabled(bool on)
{
    // Disabling drops a press in progress, so the finger's later release cannot trigger.
    if (!on)
        releaseTouch();
    Control::setIsEnabled(on);
    setState(on ? STATE_UP : STATE_DISABLED);
}

void Button::setState(const char* state)
{
    // state_ is a std::string, so this compares the text and not the pointers.
    if (state_ == state)
        return;
    state_ = state;
    invalidate();
}

// May be called with no press in progress: -1 stands for no finger and 0 for no claim listener.
void Button::releaseTouch()
{
    touchId_ = -1;
    if (claimListener_) {
        ExclusiveTouch::removeListener(claimListener_);
        claimListener_ = 0;
    }
}

void Button::onTouch(TouchEvent& e)
{
    if (!isEnabled()) {
        releaseTouch();
        return;
    }
    if (touchId_ < 0) {
        const Touch* t = e.getTouch(this, TouchPhase::BEGAN);
        // A press needs a touch that begins here, is not claimed by another object and is accepted
        // by acceptsPress(). Once it is taken, other fingers are ignored until it ends.
        if (!t || ExclusiveTouch::isClaimedByOther(t->id(), this) || !acceptsPress(*t))
            return;
        touchId_ = t->id();
        claimListener_ = ExclusiveTouch::onClaim([this](int id, const DisplayObject* owner) {
            // Reacts as soon as another object claims the finger, without waiting for its next
            // touch event.
            if (id == touchId_ && owner != this) {
                releaseTouch();
                setState(isEnabled() ? STATE_UP : STATE_DISABLED);
            }
        });
        setState(STATE_DOWN);
        return;
    }
    const Touch* t = touchWithId(e, this, touchId_);
    if (!t)
        return;
    if (ExclusiveTouch::isClaimedByOther(touchId_, this)) {
        releaseTouch();
        setState(STATE_UP);
        return;
    }
    // Tested in the button's own coordinates. The size getters validate first, so a pending layout
    // change already counts.
    const bool inside = QRectF(0, 0, actualWidth(), actualHeight()).contains(t->getLocation(this));
    if (t->phase() == TouchPhase::ENDED) {
        // The press is cleared before trigger(), so a TRIGGERED listener finds the button up and
        // no longer pressed.
        releaseTouch();
        setState(STATE_UP);
        if (inside)
            trigger();
    } else if (t->phase() == TouchPhase::MOVED) {
        setState(inside ? STATE_DOWN : STATE_UP);
    }
}

void Button::trigger() { dispatchEventWith(Event::TRIGGERED); }

DisplayObjectPtr Button::skinForState() const
{
    const DisplayObjectPtr* s = &upSkin_;
    if (state_ == STATE_DOWN)
        s = &downSkin_;
    else if (state_ == STATE_DISABLED)
        s = &disabledSkin_;
    // A state without its own skin uses the default one; the result is null when that is unset
    // too.
    return *s ? *s : defaultSkin_;
}

const TextFormat& Button::formatForState() const
{
    return state_ == STATE_DISABLED && disabledFormat_ ? *disabledFormat_ : labelFormat_;
}

QSizeF Button::originalSize(DisplayObject* skin)
{
    if (!skin)
        return {};
    // The size is remembered from the first measurement, because layoutContent() stretches the
    // skin afterwards. Measuring again would return the stretched size, and a button that had once
    // grown could not shrink back.
    auto it = skinSizes_.find(skin);
    if (it == skinSizes_.end())
        it = skinSizes_.emplace(skin, sizeOf(skin)).first;
    return it->second;
}

void Button::draw()
{
    DisplayObjectPtr skin = skinForState();
    if (skin != shownSkin_) {
        if (shownSkin_ && shownSkin_->parent() == this)
            DisplayObjectContainer::removeChild(shownSkin_.get());
        shownSkin_ = skin;
        if (shownSkin_) {
            shownSkin_->setTouchable(false);
            // Index 0 keeps the skin behind the label and icon.
            DisplayObjectContainer::addChildAt(shownSkin_, 0);
        }
    }
    // Format and text must be set before layoutContent(), which measures the label.
    label_->setTextFormat(formatForState());
    label_->setText(labelText_);
    label_->setVisible(!labelText_.empty());
    layoutContent(icon_.get());
}

// With no padding or explicit size, a 200x80 skin, a 60x30 label, a 20x20 icon on the left and a
// gap of 10, the content is 90x30. Centred, it starts at x = (200 - 90) / 2 = 55 and y = 25, which
// puts the icon at (55, 30) and the label at (85, 25).
void Button::layoutContent(DisplayObject* icon)
{
    const bool hasLabel = !labelText_.empty();
    const QSizeF ls = hasLabel ? sizeOf(label_.get()) : QSizeF();
    const QSizeF is = icon ? sizeOf(icon) : QSizeF();
    const bool vertical = iconPosition_ == ICON_TOP || iconPosition_ == ICON_BOTTOM;
    // The gap counts only when there are two things to separate.
    const double between = hasLabel && icon ? gap_ : 0;
    const double contentW = vertical ? std::max(ls.width(), is.width()) : ls.width() + is.width() + between;
    const double contentH = vertical ? ls.height() + is.height() + between : std::max(ls.height(), is.height());

    const QSizeF skinSize = originalSize(shownSkin_.get());
    const double w = pick(explicitWidth(), std::max(skinSize.width(), contentW + padL_ + padR_));
    const double h = pick(explicitHeight(), std::max(skinSize.height(), contentH + padT_ + padB_));
    // A changed size sends RESIZE from here, before the skin is stretched and the icon and label
    // are placed.
    setActualSize(w, h);
    sizeTo(shownSkin_.get(), w, h);

    // Any alignment other than center or right leaves the content at the left padding.
    double x = padL_;
    const double innerW = w - padL_ - padR_;
    if (hAlign_ == ALIGN_CENTER)
        x += (innerW - contentW) / 2;
    else if (hAlign_ == ALIGN_RIGHT)
        x += innerW - contentW;
    const double y = padT_ + (h - padT_ - padB_ - contentH) / 2;
    if (vertical) {
        const bool iconFirst = iconPosition_ == ICON_TOP;
        const double iconY = iconFirst ? y : y + ls.height() + between;
        const double labelY = iconFirst ? y + is.height() + between : y;
        if (icon)
            icon->setPosition(x + (contentW - is.width()) / 2, iconY);
        label_->setPosition(x + (contentW - ls.width()) / 2, labelY);
    } else {
        // In a row, any position other than right puts the icon first.
        const bool iconFirst = iconPosition_ != ICON_RIGHT;
        const double iconX = iconFirst ? x : x + ls.width() + between;
        const double labelX = iconFirst ? x + is.width() + between : x;
        if (icon)
            icon->setPosition(iconX, y + (contentH - is.height()) / 2);
        label_->setPosition(labelX, y + (contentH - ls.height()) / 2);
    }
}

void Button::dispose()
{
    releaseTouch();
    for (auto* s : {&defaultSkin_, &upSkin_, &downSkin_, &disabledSkin_})
        if (*s && (*s)->parent() != this)
            (*s)->dispose();
    Control::dispose();
}

} // namespace kp
