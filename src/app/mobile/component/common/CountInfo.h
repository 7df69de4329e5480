#pragma once
// A counter: an optional icon and the count beside it. The shown text is the
// counter itself.
#include "platform/controls/TextFormat.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Sprite.h"

class CountInfo : public kp::Sprite {
public:
    static constexpr double ICON_GAP = 10;

    explicit CountInfo(kp::DisplayObjectPtr icon = nullptr, kp::TextFormatPtr format = nullptr);

    // Adds value to the shown number.
    void update(int value);
    const std::string& text() const { return label_->text(); }
    kp::TextRenderer* label() const { return label_.get(); }
    kp::DisplayObject* icon() const { return icon_.get(); }

    void dispose() override;

private:
    kp::DisplayObjectPtr icon_;
    kp::TextRendererPtr label_;
};
