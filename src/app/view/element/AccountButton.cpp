/*
 * Turns one flag into a matching set of up skin, down skin and label colour, and hands the
 * button's building to UiUtil.
 */
#include "app/view/element/AccountButton.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "platform/controls/Button.h"
#include "platform/display/Scale9Image.h"

namespace {
// The rounded ends stay, the middle stretches.
const QRectF GRID(30, 0, 260, 68);
}

// The caller chooses only the width; the height is fixed. Both skins share one stretch grid, so
// the ends keep the same proportions when the button is pressed.
std::shared_ptr<kp::Button> AccountButton::make(const std::string& label, bool green, double width)
{
    const char* up = green ? AtlasEnum::BTN_BG_GREEN_LIGHT : AtlasEnum::BTN_BG_WHITE_LIGHT;
    const char* down = green ? AtlasEnum::BTN_BG_GREEN_DARK : AtlasEnum::BTN_BG_WHITE_DARK;
    return UiUtil::getButton(label, std::nullopt, std::nullopt, width, HEIGHT, TextureUtil::getScale9Image(up, GRID),
                             TextureUtil::getScale9Image(down, GRID), UiManager::font,
                             green ? ColorEnum::WHITE : ColorEnum::MAIN, SizeEnum::NORMAL);
}
