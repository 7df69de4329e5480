/*
 * Sets up a titled header if one is wanted; update() then shows the tab menu for a menuTab_ of 0
 * or more and hides it otherwise.
 */
#include "app/view/PlainScreen.h"

#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"

PlainScreen::PlainScreen(const std::string& title, int menuTab, bool hasHeader) : menuTab_(menuTab)
{
    if (hasHeader)
        setHeader(title, ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true});
}

void PlainScreen::update(const kp::Value&)
{
    if (menuTab_ >= 0)
        UiManager::showMenu(menuTab_);
    else
        UiManager::hideMenu();
}
