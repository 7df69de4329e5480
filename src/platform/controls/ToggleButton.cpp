/*
 * Adds a selected state to a button by choosing other skins and another label format while it is
 * set. Where no selected variant exists, or the button is disabled, the choice falls back to the
 * base class.
 */
#include "platform/controls/ToggleButton.h"

namespace kp {

void ToggleButton::setIsSelected(bool on)
{
    if (on == selected_)
        return;
    selected_ = on;
    invalidate();
    dispatchEventWith(Event::CHANGE);
}

void ToggleButton::setDefaultSelectedSkin(DisplayObjectPtr s)
{
    selectedSkin_ = std::move(s);
    invalidate();
}

void ToggleButton::setSelectedDownSkin(DisplayObjectPtr s)
{
    selectedDownSkin_ = std::move(s);
    invalidate();
}

void ToggleButton::setSelectedLabelTextFormat(std::optional<TextFormat> f)
{
    selectedFormat_ = std::move(f);
    invalidate();
}

void ToggleButton::trigger()
{
    // Switched before the base call, so whatever that call notifies already sees the new state.
    if (toggle_)
        setIsSelected(!selected_);
    Button::trigger();
}

DisplayObjectPtr ToggleButton::skinForState() const
{
    if (selected_ && currentState() != STATE_DISABLED) {
        // Without a down skin, a pressed selected button keeps its selected skin.
        if (currentState() == STATE_DOWN && selectedDownSkin_)
            return selectedDownSkin_;
        if (selectedSkin_)
            return selectedSkin_;
    }
    return Button::skinForState();
}

const TextFormat& ToggleButton::formatForState() const
{
    if (selected_ && selectedFormat_ && currentState() != STATE_DISABLED)
        return *selectedFormat_;
    return Button::formatForState();
}

void ToggleButton::dispose()
{
    // A skin not in use has no parent here and is disposed directly; an attached one is left to
    // the base call.
    for (auto* s : {&selectedSkin_, &selectedDownSkin_})
        if (*s && (*s)->parent() != this)
            (*s)->dispose();
    Button::dispose();
}

} // namespace kp
