#pragma once
// A horizontal bar filled from the left in proportion to its value.
//   auto bar = std::make_shared<ProgressBar>();
//   bar->setMinimum(0); bar->setMaximum(100); bar->setValue(57);
//   bar->setBackgroundSkin(border580x20); bar->setFillSkin(blueQuad);
//   bar->setPadding(1, 1, 1, 1);   // the fill's inset
// The fill spans (width - left - right padding) * ratio and the height less
// the top and bottom padding; at the minimum it is hidden. Size: the
// background's unless set.
#include "platform/controls/Control.h"

namespace kp {

class ProgressBar : public Control {
public:
    ProgressBar() = default;

    double minimum() const { return min_; }
    void setMinimum(double v);
    double maximum() const { return max_; }
    void setMaximum(double v);
    double value() const { return value_; }
    // Kept within [minimum, maximum].
    void setValue(double v);
    void setBackgroundSkin(DisplayObjectPtr skin);
    void setFillSkin(DisplayObjectPtr skin);
    DisplayObject* fillSkin() const { return fill_.get(); }

protected:
    void draw() override;

private:
    double min_ = 0, max_ = 1, value_ = 0;
    DisplayObjectPtr background_, fill_;
    QSizeF backgroundSize_, fillSize_;
};

using ProgressBarPtr = std::shared_ptr<ProgressBar>;

} // namespace kp
