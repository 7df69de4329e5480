/*
 * Fills a school row in two stages: setData() sets the texts and derives the row's height from
 * them, and draw() places them within the actual height. The constructor settles whether there is
 * an area label, and the other methods test area_ for it.
 */
#include "app/view/element/SchoolItemRenderer.h"

#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/UiManager.h"
#include "app/util/SchoolRecord.h"
#include "platform/display/Quad.h"

#include <algorithm>

namespace {
kp::TextRendererPtr rowText(const kp::TextFormat& format, double width)
{
    auto text = std::make_shared<kp::TextRenderer>();
    text->setTextFormat(format);
    text->setWordWrap(true);
    text->setWidth(width);
    text->setTouchable(false);
    return text;
}
} // namespace

SchoolItemRenderer::SchoolItemRenderer(double rowWidth, double wrapAt, bool withArea)
    : wrapAt_(wrapAt)
{
    setDefaultSkin(std::make_shared<kp::Quad>(rowWidth, ROW_HEIGHT, ColorEnum::WHITE));
    setDownSkin(std::make_shared<kp::Quad>(rowWidth, ROW_HEIGHT, ColorEnum::SUB_LIGHT));
    setSize(rowWidth, ROW_HEIGHT);
    // The name starts at x = PADDING, so with this width its lines end at wrapAt.
    name_ = rowText({UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK}, wrapAt - PADDING);
    addChild(name_);
    if (withArea) {
        kp::TextFormat format{UiManager::font, SizeEnum::SAMLL, ColorEnum::DARK};
        format.align = kp::TextField::RIGHT;
        area_ = rowText(format, AREA_WIDTH);
        addChild(area_);
    }
}

void SchoolItemRenderer::setData(const kp::Value& item)
{
    DefaultListItemRenderer::setData(item);
    name_->setText(SchoolRecord::textOf(item, "name"));
    if (area_)
        area_->setText(SchoolRecord::textOf(item, "area"));
    // Measured only after the texts are set. A name 90 high gives max(70, 110) = 110; an area text
    // 84 high needs 10 + 84 + 5 = 99, so the row stays at 110.
    double height = std::max(ROW_HEIGHT, name_->height() + PADDING);
    if (area_)
        height = std::max(height, AREA_TOP + area_->height() + AREA_TOP / 2);
    setHeight(height);
}

void SchoolItemRenderer::draw()
{
    DefaultListItemRenderer::draw();
    name_->setPosition(PADDING, (actualHeight() - name_->height()) / 2);
    if (area_)
        area_->setPosition(wrapAt_, AREA_TOP);
}
