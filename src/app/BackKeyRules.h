#pragma once
// What the system back key does, as the root navigator's key listener. Every
// press closes all popups and has its default action prevented, so the key never
// leaves the app by itself. On a top-level screen ("startView", "settingView",
// "unitView", "homeView", or any screen while nothing was shown before it) the
// first press shows the toast "再按一次退出" and a second press strictly within
// 2000 ms exits; a later second press counts as a new first one. On any other
// screen the press goes where that screen's back leads and ends any exit sequence.
// While a cartoon plays full screen, a press only returns the stage to normal,
// on a top-level screen too, and ends any exit sequence.
//
//   auto rules = std::make_unique<BackKeyRules>(); // listens until destroyed
#include "platform/runtime/Keys.h"

#include <cstdint>

class BackKeyRules {
public:
    static constexpr std::int64_t EXIT_WINDOW_MS = 2000;
    static constexpr const char* EXIT_TIP = "再按一次退出";

    BackKeyRules();
    ~BackKeyRules();
    BackKeyRules(const BackKeyRules&) = delete;
    BackKeyRules& operator=(const BackKeyRules&) = delete;

    void keyDown(kp::KeyEvent& e);

    // The current screen asks for a second press to exit.
    static bool isTopLevel();

    int pressCount() const { return pressCount_; }
    std::int64_t firstPressTime() const { return firstPressTime_; }

private:
    void exitRule(std::int64_t now);
    static void followTable();

    kp::Keys::Id listener_ = 0;
    int pressCount_ = 0;
    std::int64_t firstPressTime_ = 0;
};
