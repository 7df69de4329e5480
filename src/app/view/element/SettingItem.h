#pragma once
// The row of the settings and profile lists: a white bar with a rule along its
// bottom, the item's "icon" texture, its "label", and at the right end what the
// screen's accessory function makes for the item (an arrow, a value, a switch,
// an input). A touch that begins on a touchable accessory leaves the row
// unselected: the accessory answers it itself.
#include "platform/controls/DefaultListItemRenderer.h"

#include <memory>

class SettingItem {
public:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 84;
    static constexpr double PADDING = 30;

    using Accessory = kp::DefaultListItemRenderer::ObjectFunction;

    static std::shared_ptr<kp::DefaultListItemRenderer> make(Accessory accessory);
    // The arrow "drill"; it takes no touches, so a tap on it is a tap on its row.
    static kp::DisplayObjectPtr arrow();
};
