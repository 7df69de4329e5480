#pragma once
// What every popup shares: the parts its creator hands in, laid out once on the
// first added-to-stage, above a mask that takes every touch. dispose() closes it:
// the given parts are removed and disposed, the popup leaves its parent, and a
// second close does nothing.
#include "platform/controls/TextFormat.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Sprite.h"

#include <string>
#include <vector>

class PopupBase : public kp::Sprite {
public:
    ~PopupBase() override;

    void dispose() override;
    bool isClosed() const { return closed_; }
    bool isLaidOut() const { return laidOut_; }

    kp::DisplayObject* mask() const { return mask_.get(); }
    kp::DisplayObject* background() const { return background_.get(); }

    // The gap between a bottom-row button and the background's bottom edge, and
    // the offset of a pair of buttons (and of MultipurposePopup's single one).
    static constexpr double BOTTOM_GAP = 30;
    static constexpr double PAIR_SHIFT = -20;
    static constexpr double PAIR_GAP = 20;

protected:
    // Throws std::invalid_argument without a mask, or without a background when
    // the popup needs one.
    PopupBase(kp::DisplayObjectPtr background, kp::DisplayObjectPtr mask, bool needsBackground = true);

    // Arranges the parts; runs once, on the first added-to-stage.
    virtual void layout() = 0;
    // Runs once at close, before the parts go (stop animations).
    virtual void closing() {}

    // Adds a part given by the creator on top; it is disposed at close.
    void show(const kp::DisplayObjectPtr& part);
    // A text renderer of this popup's own, added on top.
    kp::TextRendererPtr addText(const std::string& text, const kp::TextFormatPtr& format, double width, bool wrap);

    // Adds the mask and the background centred on it.
    void showMaskAndBackground();
    double bgX() const;
    double bgY() const;
    double bgWidth() const;
    double bgHeight() const;
    // x that centres an object on the background.
    double centredX(const kp::DisplayObject& object) const;
    // y of a bottom-row button.
    double bottomRowY(const kp::DisplayObject& button) const;
    // y of a message centred in the space above the button row.
    double messageY(double textHeight, double buttonHeight) const;
    // One button centred in the bottom row.
    void placeOne(kp::DisplayObject& button);
    // Two buttons side by side in the bottom row.
    void placeTwo(kp::DisplayObject& button1, kp::DisplayObject& button2);

    kp::DisplayObjectPtr background_;
    kp::DisplayObjectPtr mask_;

private:
    std::vector<kp::DisplayObjectPtr> parts_;
    bool laidOut_ = false;
    bool closed_ = false;
};
