/*
 * Routes child-list calls to the viewport sprite, so callers see only content while the base class
 * scrolls it. Changes to the list or the layout invalidate, and layoutContent later finds the
 * content height by stacking the children or by taking their lowest edge. Invisible children take
 * no space in either mode.
 */
#include "platform/controls/ScrollContainer.h"

#include <algorithm>

namespace kp {

DisplayObject* ScrollContainer::addChild(DisplayObjectPtr child)
{
    invalidate();
    return viewPort().addChild(std::move(child));
}

DisplayObject* ScrollContainer::addChildAt(DisplayObjectPtr child, int index)
{
    invalidate();
    return viewPort().addChildAt(std::move(child), index);
}

DisplayObjectPtr ScrollContainer::removeChild(DisplayObject* child, bool dispose)
{
    invalidate();
    return viewPort().removeChild(child, dispose);
}

DisplayObjectPtr ScrollContainer::removeChildAt(int index, bool dispose)
{
    invalidate();
    return viewPort().removeChildAt(index, dispose);
}

void ScrollContainer::removeChildren(int beginIndex, int endIndex, bool dispose)
{
    invalidate();
    viewPort().removeChildren(beginIndex, endIndex, dispose);
}

int ScrollContainer::numChildren() const { return const_cast<ScrollContainer*>(this)->viewPort().numChildren(); }

DisplayObject* ScrollContainer::getChildAt(int index) const
{
    return const_cast<ScrollContainer*>(this)->viewPort().getChildAt(index);
}

int ScrollContainer::getChildIndex(const DisplayObject* child) const
{
    return const_cast<ScrollContainer*>(this)->viewPort().getChildIndex(child);
}

void ScrollContainer::setLayout(std::optional<VerticalLayout> layout)
{
    layout_ = std::move(layout);
    invalidate();
}

double ScrollContainer::contentHeight() const
{
    // contentH_ is written only by layoutContent, so pending layout has to run first, even from a
    // const getter.
    const_cast<ScrollContainer*>(this)->validate();
    return contentH_;
}

double ScrollContainer::layoutContent(double viewW, double)
{
    Sprite& content = viewPort();
    double bottom = 0;
    if (layout_) {
        double y = 0;
        bool first = true;
        for (auto& c : content.children()) {
            if (!c->visible())
                continue;
            // Set before measuring, as a new width may alter the height. NaN means there is no
            // fixed width to fill.
            if (layout_->horizontalAlign == VerticalLayout::JUSTIFY && !std::isnan(viewW))
                c->setWidth(viewW);
            const QSizeF s = sizeOf(c.get());
            // The gap goes between rows only: two rows of 50 with gap -2 put the second at 48 and
            // end at 98.
            if (!first)
                y += layout_->gap;
            first = false;
            const QRectF b = c->getBounds(&content); // a pivot moves the picture off (x, y)
            // Shifts the child so that its bounds, not its origin, start at the target: with y()
            // 10 and bounds from 5, it is placed at y + 5.
            c->setPosition(c->x() - b.x() + layout_->alignX(s.width(), viewW), c->y() - b.y() + y);
            y += s.height();
            bottom = y;
        }
    } else {
        for (auto& c : content.children()) {
            if (!c->visible())
                continue;
            // Pending changes in a control must be applied first, or its bounds would be out of
            // date.
            if (auto* ctl = dynamic_cast<Control*>(c.get()))
                ctl->validate();
            bottom = std::max(bottom, c->getBounds(&content).bottom());
        }
    }
    contentH_ = bottom;
    return bottom;
}

} // namespace kp
