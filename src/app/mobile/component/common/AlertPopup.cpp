/*
 * Shows a message and an optional button once the base calls layout() on the first added-to-stage.
 */
#include "app/mobile/component/common/AlertPopup.h"

AlertPopup::AlertPopup(std::string message, kp::TextFormatPtr format, kp::DisplayObjectPtr background,
                       kp::DisplayObjectPtr button, kp::DisplayObjectPtr mask)
    : PopupBase(std::move(background), std::move(mask)), message_(std::move(message)), format_(std::move(format)),
      button_(std::move(button))
{
}

void AlertPopup::layout()
{
    showMaskAndBackground();
    messageText_ = addText(message_, format_, bgWidth(), false);
    // Without a button the height counts as 0: a 400 high background and 50 high text put the
    // message (400 - 50 - 0 - 30) / 2 = 160 below its top.
    const double buttonHeight = button_ ? button_->height() : 0;
    messageText_->setPosition(bgX(), messageY(messageText_->height(), buttonHeight));
    if (button_) {
        placeOne(*button_);
        show(button_);
    }
}
