/*
 * Builds the shared controls of the set-up screens from fixed fonts, colours and textures, so a
 * screen supplies just the labels, positions and widths. Both wide buttons go through one helper
 * and differ in their skins and label colour. No state is kept between calls.
 */
#include "app/view/element/SetUpLook.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/Scale3Image.h"

namespace {

std::shared_ptr<kp::Button> wideButton(const std::string& label, double x, double y, double width, const char* up,
                                       const char* down, std::uint32_t color)
{
    // Both skins get the same width as the button itself, so the background fits and does not
    // change size when pressed.
    auto skin = [width](const char* name) {
        auto img = TextureUtil::getScale3Image(name, 25, 270);
        img->setWidth(width);
        return img;
    };
    return UiUtil::getButton(label, x, y, width, SetUpLook::WIDE_BUTTON_HEIGHT, skin(up), skin(down), UiManager::font,
                             color, SizeEnum::NORMAL);
}

} // namespace

kp::TextFormat SetUpLook::headerFormat() { return kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true}; }

std::shared_ptr<kp::Button> SetUpLook::backButton()
{
    // The pressed look needs its own image object: alpha is set on the object, so sharing one
    // would dim the normal state as well.
    auto pressed = TextureUtil::getImage(AtlasEnum::BACK);
    pressed->setAlpha(0.6);
    return UiUtil::getButton("", {}, {}, {}, {}, TextureUtil::getImage(AtlasEnum::BACK), pressed);
}

std::shared_ptr<kp::TextRenderer> SetUpLook::messageLine(double x, double y, double width)
{
    // The line starts out empty, and its height of 40 is fixed here; the caller fills in the text
    // when there is a message.
    return UiUtil::getTextField("", x, y, width, 40, UiManager::font, ColorEnum::RED, SizeEnum::SAMLL, false, false,
                                false, std::nullopt, "center");
}

std::shared_ptr<kp::Button> SetUpLook::greenButton(const std::string& label, double x, double y, double width)
{
    return wideButton(label, x, y, width, AtlasEnum::BTN_BG_GREEN_LIGHT, AtlasEnum::BTN_BG_GREEN_DARK,
                      ColorEnum::WHITE);
}

std::shared_ptr<kp::Button> SetUpLook::borderButton(const std::string& label, double x, double y, double width)
{
    return wideButton(label, x, y, width, AtlasEnum::BTN_BG_BORDER_LIGHT, AtlasEnum::BTN_BG_BORDER_DARK,
                      ColorEnum::MAIN);
}
