/*
 * Draws a fixed-size row with a stretched background and the name from its data, which the row
 * keeps for its users.
 */
#include "app/view/element/UnitTestItem.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Scale9Image.h"

UnitTestItem::UnitTestItem(kp::Value data_) : data(std::move(data_))
{
    auto bg = TextureUtil::getScale9Image(AtlasEnum::ITEM_GRAY_LIGHT_LAST, QRectF(10, 10, 30, 30));
    bg->setWidth(WIDTH);
    bg->setHeight(HEIGHT);
    addChild(bg);
    titleTxt = std::make_shared<kp::TextRenderer>();
    titleTxt->setTextFormat({UiManager::font, SizeEnum::SAMLL, ColorEnum::BLACK});
    // Reads the member, as the parameter has been moved from; a missing name leaves the row blank.
    titleTxt->setText(data.value("name", std::string()));
    titleTxt->setPosition(40, 25);
    titleTxt->setTouchable(false);
    addChild(titleTxt);
}
