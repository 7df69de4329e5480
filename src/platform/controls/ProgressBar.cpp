/*
 * Keeps a value between two limits and turns it into the width of a fill skin when draw() runs.
 * Changing a limit passes the value through setValue again, so that too can send CHANGE.
 */
#include "platform/controls/ProgressBar.h"

#include <algorithm>

namespace kp {

void ProgressBar::setMinimum(double v)
{
    min_ = v;
    setValue(value_);
    invalidate();
}

void ProgressBar::setMaximum(double v)
{
    max_ = v;
    setValue(value_);
    invalidate();
}

void ProgressBar::setValue(double v)
{
    // std::clamp needs ordered bounds, and the minimum may be above the maximum while the two are
    // being set one after the other.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (v == value_)
        return;
    value_ = v;
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void ProgressBar::setBackgroundSkin(DisplayObjectPtr skin)
{
    backgroundSize_ = setSkinChild(background_, std::move(skin), 0);
}

void ProgressBar::setFillSkin(DisplayObjectPtr skin)
{
    fillSize_ = setSkinChild(fill_, std::move(skin), -1);
}

void ProgressBar::draw()
{
    const double w = pick(explicitWidth(), std::max(backgroundSize_.width(), fillSize_.width() + padL_ + padR_));
    const double h = pick(explicitHeight(), std::max(backgroundSize_.height(), fillSize_.height() + padT_ + padB_));
    setActualSize(w, h);
    sizeTo(background_.get(), w, h);
    if (!fill_)
        return;
    // Equal limits give 0 instead of dividing by zero. For 57 in 0..100, width 580 and side
    // padding 1, the fill is 578 * 0.57 = 329.46 wide.
    const double ratio = max_ != min_ ? (value_ - min_) / (max_ - min_) : 0;
    fill_->setVisible(ratio > 0);
    if (ratio > 0)
        sizeTo(fill_.get(), std::max(0.0, (w - padL_ - padR_) * ratio), std::max(0.0, h - padT_ - padB_));
    fill_->setPosition(padL_, padT_);
}

} // namespace kp
