/*
 * Shows a title over either a pair of buttons in the bottom row or a column of three; the third
 * button's presence picks the arrangement when the base calls layout().
 */
#include "app/mobile/component/common/QuitIdPopup.h"

#include <stdexcept>

QuitIdPopup::QuitIdPopup(std::string title, kp::TextFormatPtr titleFormat, kp::DisplayObjectPtr button1,
                         kp::DisplayObjectPtr button2, kp::DisplayObjectPtr button3, kp::DisplayObjectPtr background,
                         kp::DisplayObjectPtr mask)
    : PopupBase(std::move(background), std::move(mask)), title_(std::move(title)),
      titleFormat_(std::move(titleFormat)), button1_(std::move(button1)), button2_(std::move(button2)),
      button3_(std::move(button3))
{
    // The third button may be null; layout() then places a pair.
    if (!button1_ || !button2_)
        throw std::invalid_argument("a sign-out popup needs at least two buttons");
}

kp::DisplayObject* QuitIdPopup::button(int index) const
{
    // Indexes start at 1; any other index gives null, as does 3 when there is no third button.
    switch (index) {
    case 1: return button1_.get();
    case 2: return button2_.get();
    case 3: return button3_.get();
    default: return nullptr;
    }
}

void QuitIdPopup::layout()
{
    showMaskAndBackground();
    titleText_ = addText(title_, titleFormat_, bgWidth(), false);
    titleText_->setPosition(bgX(), bgY() + TITLE_INSET_Y);
    if (button3_) {
        // With the background's top at 50, 60 high buttons start at 150, 240 and 330; the column
        // does not depend on the background's height.
        double y = bgY() + STACK_TOP;
        for (auto* b : {button1_.get(), button2_.get(), button3_.get()}) {
            b->setPosition(centredX(*b), y);
            y += b->height() + STACK_GAP;
        }
    } else {
        placeTwo(*button1_, *button2_);
    }
    show(button1_);
    show(button2_);
    // show() skips a null third button.
    show(button3_);
}
