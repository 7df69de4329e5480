/*
 * Keeps an ordered child list and carries structure changes, measuring, hit testing, drawing and
 * broadcasts down the tree. Additions and removals funnel through addChildAt() and
 * removeChildAt(), which keep the list and the child's parent pointer in step, report the changed
 * area and send the events. Geometry goes down by putting each child's matrix in front of the one
 * received; hit testing uses the inverses instead. Listeners may edit the tree in the middle of a
 * change, so a removal looks the child up again after its events, and broadcasts and disposal walk
 * copies.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/Painter.h"
#include "platform/display/Stage.h"

#include <QPainter>
#include <algorithm>
#include <stdexcept>

namespace kp {

DisplayObjectContainer::~DisplayObjectContainer()
{
    for (auto& child : children_)
        if (child && child->parent_ == this)
            child->setParent(nullptr);
}

DisplayObject* DisplayObjectContainer::addChild(DisplayObjectPtr child)
{
    return addChildAt(std::move(child), numChildren());
}

DisplayObject* DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index)
{
    // The checks come before the child leaves its old parent, so when one throws, both containers
    // are as they were.
    if (!child)
        throw std::invalid_argument("addChildAt: no child");
    // Without this the parent chain could form a loop, and walks up it such as contains() would
    // never end.
    if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                                static_cast<DisplayObjectContainer*>(child.get())->contains(this)))
        throw std::invalid_argument("addChildAt: a container cannot hold itself or an ancestor");
    if (index < 0 || index > numChildren())
        throw std::out_of_range("addChildAt: invalid child index");
    DisplayObject* raw = child.get();
    // The count is a valid insertion point but no position for a child already here: with 3
    // children, addChild() on one of them passes 3, which becomes 2.
    if (raw->parent() == this) {
        setChildIndex(raw, std::min(index, numChildren() - 1));
        return raw;
    }
    if (raw->parent())
        raw->parent()->removeChild(raw);
    index = std::min(index, numChildren()); // removal elsewhere cannot shrink us, but be safe
    children_.insert(children_.begin() + index, child);
    raw->setParent(this);
    raw->markChanged(); // its area now, not all of ours
    child->dispatchEventWith(Event::ADDED, true);
    if (stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(raw))
            c->broadcastEventWith(Event::ADDED_TO_STAGE);
        else
            child->dispatchEventWith(Event::ADDED_TO_STAGE);
    }
    return raw;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child, bool dispose)
{
    int index = getChildIndex(child);
    // An object that is not a child gives nullptr and is not disposed, even when dispose is true.
    if (index < 0)
        return nullptr;
    return removeChildAt(index, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose)
{
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("removeChildAt: invalid child index");
    // This reference keeps the child alive through its listeners and the erase. The events go out
    // while it is still attached, so listeners can still reach its parent and the stage.
    DisplayObjectPtr child = children_[index];
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get()))
            c->broadcastEventWith(Event::REMOVED_FROM_STAGE);
        else
            child->dispatchEventWith(Event::REMOVED_FROM_STAGE);
    }
    // Listeners may have moved it meanwhile.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        // Must come before the detach and before shown_ is cleared, since the engine takes the
        // uncovered pixels from shown_.
        child->markChanged(); // the area it showed
        children_.erase(it);
        child->setParent(nullptr);
        child->shown_ = QRect();
    }
    if (dispose)
        child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose)
{
    if (endIndex < 0 || endIndex >= numChildren())
        endIndex = numChildren() - 1;
    // Each removal shifts the rest down, so the same index is removed again: of 5 children, 1 to 3
    // takes index 1 three times and leaves the old 0 and 4. The count is checked each time because
    // listeners may remove children too.
    for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i)
        removeChildAt(beginIndex, dispose);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const
{
    return childPtrAt(index).get();
}

DisplayObjectPtr DisplayObjectContainer::childPtrAt(int index) const
{
    int n = numChildren();
    // With 3 children, -1 becomes 2, while -4 becomes -1 and throws.
    if (index < 0)
        index += n;
    if (index < 0 || index >= n)
        throw std::out_of_range("getChildAt: invalid child index");
    return children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const
{
    for (auto& c : children_)
        if (c->name() == name)
            return c.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const
{
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index)
{
    int old = getChildIndex(child);
    if (old < 0)
        throw std::invalid_argument("setChildIndex: not a child");
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("setChildIndex: invalid child index");
    if (old == index)
        return;
    // Holds the child through the erase. The index is its final position: in A B C D, moving A to
    // 2 gives B C A D.
    DisplayObjectPtr keep = children_[old];
    children_.erase(children_.begin() + old);
    children_.insert(children_.begin() + index, keep);
    keep->markChanged(); // what it covers or uncovers lies in its own area
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b)
{
    // A non-child gives -1 here, which swapChildrenAt() rejects with out_of_range.
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b)
{
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren())
        throw std::out_of_range("swapChildrenAt: invalid child index");
    std::swap(children_[a], children_[b]);
    children_[a]->markChanged();
    children_[b]->markChanged();
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObject&, const DisplayObject&)>& less)
{
    // Stable, so children that compare equal keep their drawing order.
    std::stable_sort(children_.begin(), children_.end(),
                     [&](const DisplayObjectPtr& a, const DisplayObjectPtr& b) { return less(*a, *b); });
    markChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* child) const
{
    for (const DisplayObject* o = child; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

void DisplayObjectContainer::setClipRect(std::optional<QRectF> r)
{
    if (r == clipRect_)
        return;
    clipRect_ = r;
    markChanged();
}

QRectF DisplayObjectContainer::boundsWithMatrix(const QTransform& toTarget) const
{
    if (children_.empty())
        return QRectF(toTarget.map(QPointF(0, 0)), QSizeF(0, 0));
    // Qt applies the left matrix first: child to container, then container to target.
    QRectF result = children_.front()->boundsWithMatrix(children_.front()->transformationMatrix() * toTarget);
    for (size_t i = 1; i < children_.size(); ++i)
        result |= children_[i]->boundsWithMatrix(children_[i]->transformationMatrix() * toTarget);
    if (clipRect_) // what shows is the content inside the clip
        result &= toTarget.mapRect(*clipRect_);
    return result;
}

DisplayObject* DisplayObjectContainer::hitTest(QPointF localPoint, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    if (clipRect_ && !clipRect_->contains(localPoint))
        return nullptr;
    // From the last child down, because later children are drawn on top. The container never
    // returns itself: where no child is hit, the point falls through.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        bool invertible = false;
        QTransform inv = c->transformationMatrix().inverted(&invertible);
        // A child scaled to zero has no inverse and covers no area to hit.
        if (!invertible)
            continue;
        if (DisplayObject* hit = c->hitTest(inv.map(localPoint), forTouch))
            return hit;
    }
    return nullptr;
}

QRectF DisplayObjectContainer::drawnExtent(const QTransform& toDevice, bool record)
{
    QRectF area;
    for (auto& c : children_)
        area |= c->drawnArea(c->transformationMatrix() * toDevice, record);
    // The children are measured without being told of this clip; only their union is cut.
    if (clipRect_)
        area &= toDevice.mapRect(*clipRect_);
    return area;
}

void DisplayObjectContainer::renderChildren(Painter& painter, double alpha)
{
    for (auto& c : children_)
        painter.drawObject(*c, alpha);
}

void DisplayObjectContainer::render(Painter& painter, double alpha)
{
    if (!clipRect_) {
        renderChildren(painter, alpha);
        return;
    }
    QPainter& p = painter.qpainter();
    p.save();
    // Intersecting keeps an outer clip in force, such as a parent's or the region being repainted;
    // save and restore keep this one from reaching later siblings.
    p.setClipRect(*clipRect_, p.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    renderChildren(painter, alpha);
    p.restore();
}

void DisplayObjectContainer::dispose()
{
    // Walks a copy, so a child that leaves the list while being disposed does not break the loop.
    for (auto& c : std::vector<DisplayObjectPtr>(children_))
        c->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::collectListeners(const std::string& type, std::vector<DisplayObjectPtr>& out)
{
    if (hasEventListener(type)) {
        if (auto self = weak_from_this().lock())
            out.push_back(self);
    }
    for (auto& c : children_) {
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get()))
            cc->collectListeners(type, out);
        else if (c->hasEventListener(type))
            out.push_back(c);
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event)
{
    if (event.bubbles())
        throw std::invalid_argument("broadcastEvent: bubbling events cannot be broadcast");
    // Targets are gathered before any listener runs and are held by shared pointers, so listeners
    // may change the tree. An object removed midway still gets the event.
    std::vector<DisplayObjectPtr> targets;
    collectListeners(event.type(), targets);
    // Objects made without make_shared cannot be collected; still reach this one.
    if (hasEventListener(event.type()) && !weak_from_this().lock())
        dispatchEvent(event);
    for (auto& t : targets)
        t->dispatchEvent(event);
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, Value data)
{
    Event e(type, false, std::move(data));
    broadcastEvent(e);
}

} // namespace kp
