/*
 * Lays out one titled group of books when it is constructed and works out its total height, so
 * that groups can be stacked.
 */
#include "app/view/element/BookGroup.h"

#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/view/element/BookItem.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Quad.h"

#include <algorithm>

BookGroup::BookGroup(const std::string& title, kp::Value books)
{
    auto bar = TextureUtil::getQuad(640, TITLE_HEIGHT, ColorEnum::SUB);
    bar->setTouchable(false);
    addChild(bar);
    auto label = std::make_shared<kp::TextRenderer>();
    label->setTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK, true});
    label->setSize(600, 50);
    label->setPosition(30, 8);
    label->setText(title);
    label->setTouchable(false);
    addChild(label);

    std::vector<kp::Value> sorted(books.begin(), books.end());
    // Books with equal sequence keep their given order, and one without a sequence counts as 0.
    std::stable_sort(sorted.begin(), sorted.end(), [](const kp::Value& a, const kp::Value& b) {
        return a.value("sequence", 0) < b.value("sequence", 0);
    });
    double bottom = TITLE_HEIGHT;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        auto item = std::make_shared<BookItem>(sorted[i]);
        const double w = item->tileWidth(), h = item->tileHeight();
        // Even indexes go left, odd ones right. With tiles of 280 by 300, index 3 stands at x = 35
        // + 300 = 335 and y = 70 + 320 = 390.
        item->setPosition(35 + double(i % 2) * (w + 20), 70 + double(i / 2) * (h + 20));
        bottom = std::max(bottom, item->y() + h);
        addChild(item);
        items_.push_back(item);
    }
    // Without books, bottom is still the title's height, so the group is 50 + 20 = 70 high.
    height_ = bottom + BOTTOM_GAP;
}
