#pragma once
// A push button with skins handed in by its creator.
//   auto b = std::make_shared<Button>();
//   b->setDefaultSkin(upImage); b->setDownSkin(downImage); b->setDisabledSkin(grey);
//   b->setLabel("确定"); b->setLabelTextFormat({"sans", 30, 0xFFFFFF});
//   b->setDefaultIcon(icon); b->setIconPosition(Button::ICON_TOP); // or ICON_LEFT
//   b->addEventListener(Event::TRIGGERED, [](Event&) { ... });
// States: "up", "down" (pressed, while the finger is on it) and "disabled".
// "triggered" fires when a press ends on the button (it may slide off and back
// on meanwhile); a press that a scroller claimed, or that ends off the button,
// does not trigger. Size: the skin's unless set (at least label and icon
// plus padding). Skins are stretched to the button's size.
#include "platform/controls/Control.h"
#include "platform/controls/ExclusiveTouch.h"
#include "platform/controls/TextFormat.h"
#include "platform/controls/TextRenderer.h"

#include <map>
#include <optional>

namespace kp {

class Button : public Control {
public:
    static constexpr const char* STATE_UP = "up";
    static constexpr const char* STATE_DOWN = "down";
    static constexpr const char* STATE_DISABLED = "disabled";
    static constexpr const char* ICON_LEFT = "left";
    static constexpr const char* ICON_TOP = "top";
    static constexpr const char* ICON_RIGHT = "right";
    static constexpr const char* ICON_BOTTOM = "bottom";
    static constexpr const char* ALIGN_LEFT = "left";
    static constexpr const char* ALIGN_CENTER = "center";
    static constexpr const char* ALIGN_RIGHT = "right";

    Button();
    ~Button() override;

    // Skins: default is used for any state without its own.
    const DisplayObjectPtr& defaultSkin() const { return defaultSkin_; }
    void setDefaultSkin(DisplayObjectPtr s);
    const DisplayObjectPtr& upSkin() const { return upSkin_; }
    void setUpSkin(DisplayObjectPtr s);
    const DisplayObjectPtr& downSkin() const { return downSkin_; }
    void setDownSkin(DisplayObjectPtr s);
    const DisplayObjectPtr& disabledSkin() const { return disabledSkin_; }
    void setDisabledSkin(DisplayObjectPtr s);
    // The skin shown now (after validation).
    DisplayObject* currentSkin() const;

    const std::string& label() const { return labelText_; }
    void setLabel(std::string text);
    const TextFormat& labelTextFormat() const { return labelFormat_; }
    void setLabelTextFormat(const TextFormat& f);
    void setDisabledLabelTextFormat(std::optional<TextFormat> f);
    TextRenderer& labelRenderer() { return *label_; }

    const DisplayObjectPtr& defaultIcon() const { return icon_; }
    void setDefaultIcon(DisplayObjectPtr icon);
    const std::string& iconPosition() const { return iconPosition_; }
    void setIconPosition(std::string pos);
    double gap() const { return gap_; }
    void setGap(double g);
    const std::string& horizontalAlign() const { return hAlign_; }
    void setHorizontalAlign(std::string a);

    const std::string& currentState() const { return state_; }
    bool isPressed() const { return touchId_ >= 0 && state_ == STATE_DOWN; }
    void setIsEnabled(bool on) override;
    void dispose() override;

protected:
    void draw() override;
    // A press ended on the button.
    virtual void trigger();
    // Whether a touch that began here presses the button.
    virtual bool acceptsPress(const Touch&) const { return true; }
    // The skin for the current state; toggle buttons add their selected skins.
    virtual DisplayObjectPtr skinForState() const;
    virtual const TextFormat& formatForState() const;
    void setState(const char* state);
    // Lays out skin, icon and label into the given content area.
    void layoutContent(DisplayObject* icon);
    QSizeF originalSize(DisplayObject* skin);

private:
    void onTouch(TouchEvent& e);
    void releaseTouch();
    void replaceSkin(DisplayObjectPtr& slot, DisplayObjectPtr s);

    DisplayObjectPtr defaultSkin_, upSkin_, downSkin_, disabledSkin_;
    DisplayObjectPtr shownSkin_;
    TextRendererPtr label_;
    std::string labelText_;
    TextFormat labelFormat_;
    std::optional<TextFormat> disabledFormat_;
    DisplayObjectPtr icon_;
    std::string iconPosition_ = ICON_LEFT;
    double gap_ = 10;
    std::string hAlign_ = ALIGN_CENTER;
    std::string state_ = STATE_UP;
    int touchId_ = -1;
    ExclusiveTouch::Id claimListener_ = 0;
    std::map<const DisplayObject*, QSizeF> skinSizes_;
};

using ButtonPtr = std::shared_ptr<Button>;

} // namespace kp
