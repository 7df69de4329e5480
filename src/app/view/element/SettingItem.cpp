/*
 * Configures a list row renderer with fixed skins, spacing and label format, leaving the right end
 * to the accessory function passed in. Label and icon are looked up in the item's data, so the
 * setup itself depends on no particular item.
 */
#include "app/view/element/SettingItem.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"

std::shared_ptr<kp::DefaultListItemRenderer> SettingItem::make(Accessory accessory)
{
    auto row = std::make_shared<kp::DefaultListItemRenderer>();
    row->setDefaultSkin(TextureUtil::getDownRectangleWithBorder(WIDTH, HEIGHT, ColorEnum::WHITE, ColorEnum::SUB));
    row->setDownSkin(TextureUtil::getDownRectangleWithBorder(WIDTH, HEIGHT, ColorEnum::SUB_LIGHT, ColorEnum::SUB));
    // Selected rows use the same colours as pressed ones.
    row->setDefaultSelectedSkin(
        TextureUtil::getDownRectangleWithBorder(WIDTH, HEIGHT, ColorEnum::SUB_LIGHT, ColorEnum::SUB));
    row->setSize(WIDTH, HEIGHT);
    row->setPadding(0, PADDING, 0, PADDING - 6);
    row->setGap(16);
    row->setLabelField("label");
    row->setLabelTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK});
    row->setIconFunction([](const kp::Value& item) -> kp::DisplayObjectPtr {
        // An item that is not an object or has no "icon" gets a row without one. Where the field
        // exists it must hold a string, because it is read as a texture name.
        if (!item.is_object() || !item.contains("icon"))
            return nullptr;
        auto icon = TextureUtil::getImage(item["icon"].get<std::string>());
        icon->setTouchable(false);
        return icon;
    });
    row->setAccessoryFunction(std::move(accessory));
    return row;
}

kp::DisplayObjectPtr SettingItem::arrow()
{
    auto image = TextureUtil::getImage(AtlasEnum::DRILL);
    image->setTouchable(false);
    return image;
}
