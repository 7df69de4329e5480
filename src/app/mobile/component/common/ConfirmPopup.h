/*
 * Holds the given texts and buttons until the base calls layout() on the first added-to-stage;
 * only then does the message get its renderer.
 */
#pragma once
// A word-wrapped message and two buttons side by side.
#include "app/mobile/component/common/PopupBase.h"

class ConfirmPopup : public PopupBase {
public:
    ConfirmPopup(std::string message, kp::TextFormatPtr format, kp::DisplayObjectPtr background,
                 kp::DisplayObjectPtr button1, kp::DisplayObjectPtr button2, kp::DisplayObjectPtr mask);

    // Null until layout() has run.
    kp::TextRenderer* messageText() const { return messageText_.get(); }
    // The button pointers are set from construction on and are not cleared at close.
    kp::DisplayObject* button1() const { return button1_.get(); }
    kp::DisplayObject* button2() const { return button2_.get(); }

protected:
    void layout() override;

private:
    std::string message_;
    kp::TextFormatPtr format_;
    kp::DisplayObjectPtr button1_, button2_;
    kp::TextRendererPtr messageText_;
};
