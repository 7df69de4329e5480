/*
 * Adds a progress bar between the message and the button of a popup. The base calls layout() once
 * on the first added-to-stage, while setProgress() writes straight to the bar.
 */
#include "app/mobile/component/common/ProgressPopup.h"

#include <stdexcept>

ProgressPopup::ProgressPopup(std::string message, kp::TextFormatPtr format, kp::ProgressBarPtr progressBar,
                             kp::DisplayObjectPtr background, kp::DisplayObjectPtr button, kp::DisplayObjectPtr mask)
    : PopupBase(std::move(background), std::move(mask)), message_(std::move(message)), format_(std::move(format)),
      progressBar_(std::move(progressBar)), button_(std::move(button))
{
    // layout() and setProgress() use these without a null test.
    if (!progressBar_ || !button_)
        throw std::invalid_argument("a progress popup needs its bar and its button");
}

void ProgressPopup::setProgress(int value)
{
    // Works before layout() too, since the bar exists from construction on.
    progressBar_->setValue(value);
}

void ProgressPopup::layout()
{
    showMaskAndBackground();
    messageText_ = addText(message_, format_, bgWidth(), false);
    // The bar measures as its track skin unless sized otherwise.
    const double barHeight = progressBar_->height();
    // The message is raised by the bar's height: if messageY() gives 140, a 30 high bar puts it at
    // 110.
    messageText_->setPosition(bgX(), messageY(messageText_->height(), button_->height()) - barHeight);
    progressBar_->setPosition(centredX(*progressBar_), messageText_->y() + barHeight + BAR_GAP);
    show(progressBar_);
    placeOne(*button_);
    show(button_);
}
