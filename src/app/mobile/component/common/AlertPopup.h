#pragma once
// One message and one button. The message does not wrap: its lines break only
// at the line breaks in the text.
#include "app/mobile/component/common/PopupBase.h"

class AlertPopup : public PopupBase {
public:
    AlertPopup(std::string message, kp::TextFormatPtr format, kp::DisplayObjectPtr background,
               kp::DisplayObjectPtr button, kp::DisplayObjectPtr mask);

    kp::TextRenderer* messageText() const { return messageText_.get(); }
    kp::DisplayObject* button() const { return button_.get(); }

protected:
    void layout() override;

private:
    std::string message_;
    kp::TextFormatPtr format_;
    kp::DisplayObjectPtr button_;
    kp::TextRendererPtr messageText_;
};
