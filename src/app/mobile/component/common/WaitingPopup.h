#pragma once
// A looping frame animation over the mask with a message 15 below it; no
// background and no button. The clip runs on the animation clock only while the
// popup is shown, one texture per display frame.
#include "app/mobile/component/common/PopupBase.h"
#include "platform/display/MovieClip.h"

#include <vector>

class WaitingPopup : public PopupBase {
public:
    WaitingPopup(std::string message, kp::TextFormatPtr format, std::vector<kp::TexturePtr> textures,
                 kp::DisplayObjectPtr mask);

    static constexpr double TEXT_GAP = 15;

    kp::MovieClip* clip() const { return clip_.get(); }
    kp::TextRenderer* messageText() const { return messageText_.get(); }

protected:
    void layout() override;
    void closing() override;

private:
    std::string message_;
    kp::TextFormatPtr format_;
    std::vector<kp::TexturePtr> textures_;
    kp::MovieClipPtr clip_;
    kp::TextRendererPtr messageText_;
};
