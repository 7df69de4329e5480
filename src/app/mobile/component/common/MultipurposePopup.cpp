/*
 * Lays out a title, content and a bottom row when the base calls layout(); whether a second button
 * was given decides both the content's x and how the row is placed.
 */
#include "app/mobile/component/common/MultipurposePopup.h"

#include <stdexcept>

MultipurposePopup::MultipurposePopup(std::string title, std::string message, kp::TextFormatPtr titleFormat,
                                     kp::TextFormatPtr contentFormat, kp::DisplayObjectPtr background,
                                     kp::DisplayObjectPtr button1, kp::DisplayObjectPtr button2,
                                     kp::DisplayObjectPtr mask)
    : PopupBase(std::move(background), std::move(mask)), title_(std::move(title)), message_(std::move(message)),
      titleFormat_(std::move(titleFormat)), contentFormat_(std::move(contentFormat)), button1_(std::move(button1)),
      button2_(std::move(button2))
{
    // Only the first button is required, since layout() reads its height in either case.
    if (!button1_)
        throw std::invalid_argument("a tip needs its first button");
}

void MultipurposePopup::layout()
{
    showMaskAndBackground();
    titleText_ = addText(title_, titleFormat_, bgWidth(), true);
    titleText_->setPosition(bgX() + TITLE_INSET_X, bgY() + TITLE_INSET_Y);

    contentText_ = addText(message_, contentFormat_, bgWidth(), true);
    const double contentX = button2_ ? titleText_->x() : bgX();
    const double buttonHeight = button1_->height();
    // With the background's y at 200 and height 400, a 60 high text and a 50 high button give 200
    // + (400 - 60 - 50 - 30) / 2 + 10 = 340.
    contentText_->setPosition(contentX, messageY(contentText_->height(), buttonHeight) + CONTENT_DROP);

    if (button2_) {
        placeTwo(*button1_, *button2_);
    } else {
        button1_->setPosition(bgX() + (bgWidth() - button1_->width()) / 2 + PAIR_SHIFT, bottomRowY(*button1_));
    }
    show(button1_);
    // show() ignores null, so the one-button case needs no test here.
    show(button2_);
}
