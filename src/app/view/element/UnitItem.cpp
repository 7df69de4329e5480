/*
 * Draws a unit row from its data and switches between three icons stacked at the same place. The
 * visible icon is the row's only record of its state: showBtn() sets it, and isOpen() and
 * shownIcon() read it back.
 */
#include "app/view/element/UnitItem.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Scale9Image.h"

namespace {
const QRectF GRID(10, 10, 30, 30);

kp::DisplayObjectPtr icon(const std::string& name)
{
    auto img = TextureUtil::getScale9Image(name, GRID);
    img->setPosition(550, 18);
    img->setTouchable(false);
    return img;
}
} // namespace

// _indexId is read from the member data, which is declared before it and so already holds the
// moved value.
UnitItem::UnitItem(kp::Value data_) : data(std::move(data_)), _indexId(data.value("indexId", 0))
{
    auto bg = TextureUtil::getScale9Image(AtlasEnum::RECT_WHITE_BORDER, GRID);
    bg->setWidth(WIDTH);
    bg->setHeight(HEIGHT);
    addChild(bg);
    name_ = std::make_shared<kp::TextRenderer>();
    name_->setTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK});
    name_->setText(data.value("name", std::string()));
    name_->setPosition(20, 30);
    name_->setTouchable(false);
    addChild(name_);
    downImg = icon(AtlasEnum::ICON_DOWN);
    expendImg = icon(AtlasEnum::TELLAVON_UNIT_EXPEND);
    foldImg = icon(AtlasEnum::TELLAVON_UNIT_FOLD);
    for (const auto& i : {downImg, expendImg, foldImg})
        addChild(i);
    // A missing accessory, or one other than "down", gives the expand icon.
    showBtn(data.value("accessory", std::string()) == "down" ? DOWN : EXPEND);
}

// A value that matches none of the three hides them all, and shownIcon() then returns 0.
void UnitItem::showBtn(int i)
{
    downImg->setVisible(i == DOWN);
    expendImg->setVisible(i == EXPEND);
    foldImg->setVisible(i == FOLD);
}

bool UnitItem::isOpen() const
{
    return foldImg->visible();
}

int UnitItem::shownIcon() const
{
    return downImg->visible() ? DOWN : expendImg->visible() ? EXPEND : foldImg->visible() ? FOLD : 0;
}
