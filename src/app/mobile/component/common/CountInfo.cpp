/*
 * Shows a running count beside an optional icon; update() parses the label's text, adds to it and
 * writes the sum back.
 */
#include "app/mobile/component/common/CountInfo.h"

#include <charconv>

CountInfo::CountInfo(kp::DisplayObjectPtr icon, kp::TextFormatPtr format)
    : icon_(std::move(icon)), label_(std::make_shared<kp::TextRenderer>())
{
    if (icon_) {
        icon_->setPosition(0, 0);
        addChild(icon_);
    }
    if (format)
        label_->setTextFormat(*format);
    label_->setText("0");
    addChild(label_);
    // Needs the format and text set first, as it uses the label's height: a 40 by 40 icon and a 20
    // high label give (50, 10).
    if (icon_)
        label_->setPosition(icon_->width() + ICON_GAP, (icon_->height() - label_->height()) / 2);
}

void CountInfo::update(int value)
{
    const std::string& shown = label_->text();
    // Stays 0 if the text does not parse; "12" updated by -5 becomes "7".
    long long count = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), count);
    label_->setText(std::to_string(count + value));
}

void CountInfo::dispose()
{
    if (icon_) {
        icon_->removeFromParent();
        icon_->dispose();
        icon_.reset();
    }
    label_->removeFromParent();
    label_->dispose();
    kp::Sprite::dispose();
}
