#pragma once
// A title, word-wrapped content and one or two buttons. With one button the
// button sits 20 left of the background's centre and the content starts at the
// background's x; with two the content starts at the title's x.
#include "app/mobile/component/common/PopupBase.h"

class MultipurposePopup : public PopupBase {
public:
    MultipurposePopup(std::string title = "", std::string message = "", kp::TextFormatPtr titleFormat = nullptr,
                      kp::TextFormatPtr contentFormat = nullptr, kp::DisplayObjectPtr background = nullptr,
                      kp::DisplayObjectPtr button1 = nullptr, kp::DisplayObjectPtr button2 = nullptr,
                      kp::DisplayObjectPtr mask = nullptr);

    static constexpr double TITLE_INSET_X = 50;
    static constexpr double TITLE_INSET_Y = 20;
    static constexpr double CONTENT_DROP = 10;

    kp::TextRenderer* titleText() const { return titleText_.get(); }
    kp::TextRenderer* contentText() const { return contentText_.get(); }
    kp::DisplayObject* button1() const { return button1_.get(); }
    kp::DisplayObject* button2() const { return button2_.get(); }

protected:
    void layout() override;

private:
    std::string title_, message_;
    kp::TextFormatPtr titleFormat_, contentFormat_;
    kp::DisplayObjectPtr button1_, button2_;
    kp::TextRendererPtr titleText_, contentText_;
};
