#pragma once
// A title and two buttons side by side in the bottom row, or three buttons
// stacked from 100 below the background's top, 30 apart.
#include "app/mobile/component/common/PopupBase.h"

class QuitIdPopup : public PopupBase {
public:
    QuitIdPopup(std::string title = "", kp::TextFormatPtr titleFormat = nullptr, kp::DisplayObjectPtr button1 = nullptr,
                kp::DisplayObjectPtr button2 = nullptr, kp::DisplayObjectPtr button3 = nullptr,
                kp::DisplayObjectPtr background = nullptr, kp::DisplayObjectPtr mask = nullptr);

    static constexpr double TITLE_INSET_Y = 20;
    static constexpr double STACK_TOP = 100;
    static constexpr double STACK_GAP = 30;

    kp::TextRenderer* titleText() const { return titleText_.get(); }
    kp::DisplayObject* button(int index) const; // 1 to 3

protected:
    void layout() override;

private:
    std::string title_;
    kp::TextFormatPtr titleFormat_;
    kp::DisplayObjectPtr button1_, button2_, button3_;
    kp::TextRendererPtr titleText_;
};
