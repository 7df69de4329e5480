/*
 * Draws one book from its data object and takes its size from the background picture, which
 * BookGroup reads to place the tiles. A tap is passed on through Messager, so the tile knows
 * nothing of who handles it.
 */
#include "app/view/element/BookItem.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/event/BookEvent.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "platform/controls/ImageLoader.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"

// The cut is counted in bytes, so the whole multi-byte parenthesis stays on the first line:
// "英语（上）三年级" becomes "英语（上）" and "三年级". A name without one is returned unchanged.
std::string BookItem::displayName(const std::string& name)
{
    static const std::string paren = "）";
    const auto at = name.find(paren);
    if (at == std::string::npos)
        return name;
    return name.substr(0, at + paren.size()) + "\n" + name.substr(at + paren.size());
}

BookItem::BookItem(kp::Value book) : book_(std::move(book))
{
    auto bg = TextureUtil::getImage(AtlasEnum::ITEM_BG);
    addChild(bg);
    tileW_ = bg->width();
    tileH_ = bg->height();
    const double w = tileW_;

    auto cover = std::make_shared<kp::ImageLoader>();
    cover->setSource(book_.value("img", std::string()));
    cover->setTouchable(false);
    addChild(cover);

    name_ = std::make_shared<kp::TextRenderer>();
    name_->setTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::WHITE, false, false, "center"});
    name_->setWordWrap(true);
    name_->setWidth(w);
    name_->setText(displayName(book_.value("name", std::string())));
    // The height is known only after width and text are set. A name 40 high gets 235 + (72 - 40) /
    // 2 = 251.
    name_->setY(NAME_TOP + (NAME_BAND - name_->height()) / 2);
    name_->setTouchable(false);
    addChild(name_);

    if (book_.value("isSelected", false)) {
        current_ = TextureUtil::getImage(AtlasEnum::CURRENT);
        current_->setPosition(10, 180);
        current_->setTouchable(false);
        addChild(current_);
    }

    addEventListener(kp::Event::TOUCH, [this](kp::Event& e) {
        if (!TouchUtil::isClick(e))
            return;
        // Touch goes off before the event is sent, so one tile announces itself once. Nothing in
        // this class turns it on again.
        setTouchable(false);
        Messager::getInstance().dispatchEvent(BookEvent(BookEvent::BOOK_ITEM_SELECTED, book_));
    });
}
