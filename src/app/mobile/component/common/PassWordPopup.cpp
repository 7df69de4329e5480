/*
 * Stacks a title, two inputs and an optional message line from the background's top down, and puts
 * two buttons in its bottom row. The inputs are plain display objects made by the creator; this
 * class only places them and passes them to show(), which has them disposed at close.
 */
#include "app/mobile/component/common/PassWordPopup.h"

#include <stdexcept>

PassWordPopup::PassWordPopup(std::string title, kp::TextFormatPtr titleFormat, kp::DisplayObjectPtr oldPassword,
                             kp::DisplayObjectPtr newPassword, kp::DisplayObjectPtr messageLine,
                             kp::DisplayObjectPtr background, kp::DisplayObjectPtr button1,
                             kp::DisplayObjectPtr button2, kp::DisplayObjectPtr mask)
    : PopupBase(std::move(background), std::move(mask)), title_(std::move(title)),
      titleFormat_(std::move(titleFormat)), oldPassword_(std::move(oldPassword)),
      newPassword_(std::move(newPassword)), messageLine_(std::move(messageLine)), button1_(std::move(button1)),
      button2_(std::move(button2))
{
    // The message line is left out of the check because layout() tests it before use.
    if (!oldPassword_ || !newPassword_ || !button1_ || !button2_)
        throw std::invalid_argument("a password popup needs both inputs and both buttons");
}

void PassWordPopup::layout()
{
    showMaskAndBackground();
    titleText_ = addText(title_, titleFormat_, bgWidth(), false);
    titleText_->setPosition(bgX(), bgY() + TITLE_INSET_Y);

    // Each row is placed from the one above, so the order matters: with 60 high inputs the rows
    // start 100, 180 and 260 below the background's top.
    oldPassword_->setPosition(centredX(*oldPassword_), titleText_->y() + FIRST_INPUT_DROP);
    newPassword_->setPosition(centredX(*newPassword_), oldPassword_->y() + oldPassword_->height() + ROW_GAP);
    show(oldPassword_);
    show(newPassword_);
    if (messageLine_) {
        messageLine_->setPosition(centredX(*messageLine_), newPassword_->y() + newPassword_->height() + ROW_GAP);
        show(messageLine_);
    }
    placeTwo(*button1_, *button2_);
    show(button1_);
    show(button2_);
}
