#pragma once
// A button that can be selected: selected skins and label format, and a tap
// toggles isSelected when isToggle is on. "change" fires on every change of
// isSelected, by a tap or by code.
//   auto t = std::make_shared<ToggleButton>();
//   t->setDefaultSkin(off); t->setDefaultSelectedSkin(on);
//   t->setIsSelected(true);
#include "platform/controls/Button.h"

namespace kp {

class ToggleButton : public Button {
public:
    ToggleButton() = default;

    bool isSelected() const { return selected_; }
    virtual void setIsSelected(bool on);
    bool isToggle() const { return toggle_; }
    void setIsToggle(bool on) { toggle_ = on; }

    const DisplayObjectPtr& defaultSelectedSkin() const { return selectedSkin_; }
    void setDefaultSelectedSkin(DisplayObjectPtr s);
    void setSelectedDownSkin(DisplayObjectPtr s);
    void setSelectedLabelTextFormat(std::optional<TextFormat> f);
    void dispose() override;

protected:
    void trigger() override;
    DisplayObjectPtr skinForState() const override;
    const TextFormat& formatForState() const override;

private:
    bool selected_ = false;
    bool toggle_ = true;
    DisplayObjectPtr selectedSkin_, selectedDownSkin_;
    std::optional<TextFormat> selectedFormat_;
};

using ToggleButtonPtr = std::shared_ptr<ToggleButton>;

} // namespace kp
