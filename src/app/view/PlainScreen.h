#pragma once
// A screen whose own code is not there yet: its header title, and the tab menu when
// it is one of the three top-level tabs (hidden otherwise), as the real screen will.
#include "app/mobile/framework/view/ViewBase.h"

class PlainScreen : public ViewBase {
public:
    // menuTab: 0 to 2 shows the menu with that tab, -1 hides it.
    PlainScreen(const std::string& title, int menuTab = -1, bool hasHeader = true);
    void update(const kp::Value& data = kp::Value()) override;

private:
    int menuTab_;
};
