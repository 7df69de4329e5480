/*
 * Makes a new part at each call and leaves it to the caller to position it, add it to a screen and
 * attach listeners.
 */
#include "app/view/element/ScreenParts.h"

#include "app/enum/AtlasEnum.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/controls/Button.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Scale3Image.h"

std::shared_ptr<kp::Button> ScreenParts::backButton()
{
    auto b = std::make_shared<kp::Button>();
    b->setDefaultSkin(TextureUtil::getImage(AtlasEnum::BACK));
    return b;
}

std::shared_ptr<kp::ScrollContainer> ScreenParts::scrollList(double width, double height)
{
    auto list = std::make_shared<kp::ScrollContainer>();
    list->setSize(width, height);
    // Without clipping, content scrolled past the edges would show outside the list area.
    list->setClipContent(true);
    list->setVerticalScrollBarThumb(TextureUtil::getScale3Image(AtlasEnum::SCROLLBAR, 5, 50, "vertical"));
    return list;
}
