/*
 * Sets up the three tabs and turns a change of tab into a change of screen. The tabs and
 * screenOf() are tied together by index alone, so a new or moved tab needs both altered.
 */
#include "app/view/element/Menu.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/controls/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

namespace {

// Gives null when the atlas lacks the picture, which leaves the tab with its text only.
kp::DisplayObjectPtr icon(const char* name)
{
    return TextureUtil::getTexture(name) ? kp::DisplayObjectPtr(TextureUtil::getImage(name)) : nullptr;
}

} // namespace

Menu::Menu()
{
    setScale(Framework::scale);
    setTabSkinFactories([] { return TextureUtil::getQuad(1, 1, ColorEnum::MAIN); },
                        [] { return TextureUtil::getQuad(1, 1, ColorEnum::MAIN_LIGHT); });
    setTabLabelTextFormat(kp::TextFormat{UiManager::font, SizeEnum::SAMLL, ColorEnum::WHITE, true});
    setIconPosition(kp::Button::ICON_TOP);
    setDataProvider({{"学习", icon(AtlasEnum::ICON_HOME)},
                     {"报告", icon(AtlasEnum::ICON_PRACTICE)},
                     {"设置", icon(AtlasEnum::ICON_SETTING)}});
    setSize(WIDTH, HEIGHT);
    addEventListener(kp::Event::CHANGE, this, [this](kp::Event&) {
        // An index below 0 means no tab is selected, and so there is no screen to show.
        if (!selecting_ && selectedIndex() >= 0)
            Framework::showScreen(screenOf(selectedIndex()));
    });
}

void Menu::select(int index)
{
    // Raised around the call because the CHANGE listener reads it; this counts on CHANGE being
    // dispatched before setSelectedIndex() returns.
    selecting_ = true;
    setSelectedIndex(index);
    selecting_ = false;
}

std::string Menu::screenOf(int index)
{
    switch (index) {
    case 0:
        return ViewEnum::UNIT_VIEW;
    case 1:
        return ViewEnum::REPORT_VIEW;
    // Takes every index other than 0 and 1, negative ones included.
    default:
        return ViewEnum::SETTING_VIEW;
    }
}
