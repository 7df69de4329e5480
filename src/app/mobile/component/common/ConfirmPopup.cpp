/*
 * Places a wrapped message above two buttons when the base runs layout(), which hands both buttons
 * to show() so that they are disposed at close.
 */
#include "app/mobile/component/common/ConfirmPopup.h"

#include <stdexcept>

ConfirmPopup::ConfirmPopup(std::string message, kp::TextFormatPtr format, kp::DisplayObjectPtr background,
                           kp::DisplayObjectPtr button1, kp::DisplayObjectPtr button2, kp::DisplayObjectPtr mask)
    : PopupBase(std::move(background), std::move(mask)), message_(std::move(message)), format_(std::move(format)),
      button1_(std::move(button1)), button2_(std::move(button2))
{
    // Checked here because layout() dereferences both buttons without a test.
    if (!button1_ || !button2_)
        throw std::invalid_argument("a confirmation needs two buttons");
}

void ConfirmPopup::layout()
{
    showMaskAndBackground();
    messageText_ = addText(message_, format_, bgWidth(), true);
    // Only the first button's height counts in the message's y.
    messageText_->setPosition(bgX(), messageY(messageText_->height(), button1_->height()));
    placeTwo(*button1_, *button2_);
    show(button1_);
    show(button2_);
}
