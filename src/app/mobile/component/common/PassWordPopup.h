/*
 * Keeps the creator's inputs, message line and buttons until the base calls layout() on the first
 * added-to-stage. The accessors hand out raw pointers to parts that this object shares with its
 * creator.
 */
#pragma once
// A title, the old- and new-password inputs, a message line and two buttons.
#include "app/mobile/component/common/PopupBase.h"

class PassWordPopup : public PopupBase {
public:
    // The defaults do not make the arguments optional: without both inputs, both buttons, a mask
    // and a background the constructor throws std::invalid_argument. Only the title, its format
    // and the message line may be left out.
    PassWordPopup(std::string title = "", kp::TextFormatPtr titleFormat = nullptr,
                  kp::DisplayObjectPtr oldPassword = nullptr, kp::DisplayObjectPtr newPassword = nullptr,
                  kp::DisplayObjectPtr messageLine = nullptr, kp::DisplayObjectPtr background = nullptr,
                  kp::DisplayObjectPtr button1 = nullptr, kp::DisplayObjectPtr button2 = nullptr,
                  kp::DisplayObjectPtr mask = nullptr);

    static constexpr double TITLE_INSET_Y = 20;
    static constexpr double FIRST_INPUT_DROP = 80; // from the title's top
    static constexpr double ROW_GAP = 20;

    // Null until layout() has created the renderer.
    kp::TextRenderer* titleText() const { return titleText_.get(); }
    kp::DisplayObject* oldPassword() const { return oldPassword_.get(); }
    kp::DisplayObject* newPassword() const { return newPassword_.get(); }
    // Null when no message line was given.
    kp::DisplayObject* messageLine() const { return messageLine_.get(); }
    kp::DisplayObject* button1() const { return button1_.get(); }
    kp::DisplayObject* button2() const { return button2_.get(); }

protected:
    void layout() override;

private:
    std::string title_;
    kp::TextFormatPtr titleFormat_;
    kp::DisplayObjectPtr oldPassword_, newPassword_, messageLine_, button1_, button2_;
    kp::TextRendererPtr titleText_;
};
