#pragma once
// A message, a progress bar and one button. The message does not wrap.
#include "app/mobile/component/common/PopupBase.h"
#include "platform/controls/ProgressBar.h"

class ProgressPopup : public PopupBase {
public:
    ProgressPopup(std::string message, kp::TextFormatPtr format, kp::ProgressBarPtr progressBar,
                  kp::DisplayObjectPtr background, kp::DisplayObjectPtr button, kp::DisplayObjectPtr mask);

    static constexpr double BAR_GAP = 20;

    // The bar's value; its range is the creator's.
    void setProgress(int value);
    kp::ProgressBar* progressBar() const { return progressBar_.get(); }
    kp::TextRenderer* messageText() const { return messageText_.get(); }
    kp::DisplayObject* button() const { return button_.get(); }

protected:
    void layout() override;

private:
    std::string message_;
    kp::TextFormatPtr format_;
    kp::ProgressBarPtr progressBar_;
    kp::DisplayObjectPtr button_;
    kp::TextRendererPtr messageText_;
};
