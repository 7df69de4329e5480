#pragma once
// The bottom tab menu: "学习", "报告" and "设置", leading to the unit map, the daily
// report and the settings. A tab chosen by a tap shows its screen; a tab selected
// by a screen that is already shown (UiManager::showMenu) does not show it again.
#include "platform/controls/TabBar.h"

#include <string>

class Menu : public kp::TabBar {
public:
    static constexpr double WIDTH = 640;
    static constexpr double HEIGHT = 88;

    Menu();

    // Selects the tab without asking for its screen.
    void select(int index);
    static std::string screenOf(int index);

private:
    bool selecting_ = false;
};
