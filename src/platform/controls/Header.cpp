/*
 * Lays out a bar from a background, a centred title and two item lists. Setters store values or
 * swap children, and draw() does the measuring and placing later, so several changes can share one
 * layout.
 */
#include "platform/controls/Header.h"

namespace kp {

Header::Header() : titleRenderer_(std::make_shared<TextRenderer>())
{
    titleRenderer_->setTouchable(false);
    titleRenderer_->setVisible(false);
    DisplayObjectContainer::addChild(titleRenderer_);
}

void Header::setTitle(std::string t)
{
    if (t == title_)
        return;
    title_ = std::move(t);
    invalidate();
}

void Header::setTitleTextFormat(const TextFormat& f)
{
    titleFormat_ = f;
    invalidate();
}

void Header::setBackgroundSkin(DisplayObjectPtr skin)
{
    // Setting the same skin again must not measure it anew: draw() has stretched it, and
    // backgroundSize_ has to stay the skin's own size.
    if (skin == background_)
        return;
    backgroundSize_ = setSkinChild(background_, std::move(skin), 0);
}

void Header::replaceItems(std::vector<DisplayObjectPtr>& slot, std::vector<DisplayObjectPtr> items)
{
    for (auto& i : slot)
        if (i->parent() == this)
            DisplayObjectContainer::removeChild(i.get());
    slot = std::move(items);
    // Null entries are dropped here, so draw() can use each item unchecked.
    std::erase(slot, nullptr);
    for (auto& i : slot)
        DisplayObjectContainer::addChild(i);
    invalidate();
}

void Header::setLeftItems(std::vector<DisplayObjectPtr> items) { replaceItems(left_, std::move(items)); }
void Header::setRightItems(std::vector<DisplayObjectPtr> items) { replaceItems(right_, std::move(items)); }

void Header::setPaddingLeft(double p)
{
    padL_ = p;
    invalidate();
}

void Header::setPaddingRight(double p)
{
    padR_ = p;
    invalidate();
}

void Header::setGap(double g)
{
    gap_ = g;
    invalidate();
}

void Header::draw()
{
    // Text and format are written on each draw, so values set directly on titleRenderer() are
    // replaced by the header's own.
    titleRenderer_->setTextFormat(titleFormat_);
    titleRenderer_->setText(title_);
    titleRenderer_->setVisible(!title_.empty());

    double itemsH = 0;
    for (auto* list : {&left_, &right_})
        for (auto& i : *list)
            itemsH = std::max(itemsH, sizeOf(i.get()).height());
    // QSizeF() is -1 by -1, so an empty title never raises the height.
    const QSizeF ts = title_.empty() ? QSizeF() : sizeOf(titleRenderer_.get());
    const double w = pick(explicitWidth(), backgroundSize_.width());
    const double h = pick(explicitHeight(), std::max({backgroundSize_.height(), itemsH, ts.height()}));
    setActualSize(w, h);
    sizeTo(background_.get(), w, h);

    double x = padL_;
    for (auto& i : left_) {
        const QSizeF s = sizeOf(i.get());
        placeAt(i.get(), x, (h - s.height()) / 2);
        x += s.width() + gap_;
    }
    // Runs from the right edge inwards, so the first item is outermost: with w 640, padding 20,
    // gap 10 and widths 100 and 60, the items land at x = 520 and 450.
    x = w - padR_;
    for (auto& i : right_) {
        const QSizeF s = sizeOf(i.get());
        x -= s.width();
        placeAt(i.get(), x, (h - s.height()) / 2);
        x -= gap_;
    }
    // Centred on the whole bar, whatever room the items take.
    titleRenderer_->setPosition((w - ts.width()) / 2, (h - ts.height()) / 2);
}

} // namespace kp
