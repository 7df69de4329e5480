/*
 * Shows a long collection with few row objects: rows exist for the items in view and are rebound
 * to others as the list scrolls. A data change adjusts stored heights and selection, returns the
 * rows to the pool and invalidates; the next layout runs refreshRows(), which picks the index
 * range, binds and measures rows, then sets their y. A row is either in active_ under its index or
 * hidden in pool_. heights_ holds one entry per item, NaN until measured.
 */
#include "platform/controls/List.h"

#include "platform/controls/DefaultListItemRenderer.h"

#include <algorithm>
#include <stdexcept>

namespace kp {

namespace {
IListItemRenderer* rendererOf(const DisplayObjectPtr& o) { return dynamic_cast<IListItemRenderer*>(o.get()); }
} // namespace

List::List() = default;

List::~List()
{
    // The listener captures this, so it must not outlive the list.
    if (data_ && dataListener_)
        data_->removeEventListener(Event::CHANGE, dataListener_);
}

void List::setDataProvider(ListCollectionPtr data)
{
    if (data == data_)
        return;
    if (data_ && dataListener_)
        data_->removeEventListener(Event::CHANGE, dataListener_);
    data_ = std::move(data);
    dataListener_ = data_ ? data_->addEventListener(Event::CHANGE, [this](Event& e) { onDataChange(e.data()); }) : 0;
    // Handled as a reset: heights and selection are dropped, and CHANGE is dispatched only if
    // something was selected.
    onDataChange(Value{{"kind", "reset"}, {"index", -1}});
}

void List::setItemRendererFactory(RendererFactory factory)
{
    factory_ = std::move(factory);
    // Moves the active rows into the pool first, so the loop below removes every row the old
    // factory made.
    clearRenderers();
    for (auto& r : pool_)
        viewPort().removeChild(r.get(), true);
    pool_.clear();
    // Rows of the new factory may differ in height, so the estimate and all measurements start
    // over.
    typicalHeight_ = NaN;
    std::fill(heights_.begin(), heights_.end(), NaN);
    invalidate();
}

void List::setLayout(VerticalLayout layout)
{
    layout_ = std::move(layout);
    invalidate();
}

void List::setIsSelectable(bool on)
{
    selectable_ = on;
    if (!on)
        setSelectedIndex(-1);
}

void List::setSelectedIndex(int index)
{
    const int n = data_ ? data_->length() : 0;
    // Out of range means no selection: with 3 items, index 3 becomes -1.
    if (index < -1 || index >= n)
        index = -1;
    if (index == selected_)
        return;
    selected_ = index;
    // Only rows in use are updated here; others get their state when refreshRows() binds them.
    for (auto& [i, r] : active_)
        rendererOf(r)->setIsSelected(i == selected_);
    dispatchEventWith(Event::CHANGE);
}

Value List::selectedItem() const
{
    return selected_ >= 0 && data_ ? data_->getItemAt(selected_) : Value();
}

void List::setSelectedItem(const Value& item) { setSelectedIndex(data_ ? data_->getItemIndex(item) : -1); }

void List::onDataChange(const Value& change)
{
    const std::string kind = change.value("kind", "");
    const int index = change.value("index", -1);
    const int n = data_ ? data_->length() : 0;
    int newSelected = selected_;
    if (kind == "add") {
        // The new item is unmeasured while the others keep their heights. With item 1 selected, an
        // insert at 1 moves the selection to 2.
        heights_.insert(heights_.begin() + std::min<int>(index, heights_.size()), NaN);
        if (selected_ >= index)
            ++newSelected;
    } else if (kind == "remove") {
        if (index < static_cast<int>(heights_.size()))
            heights_.erase(heights_.begin() + index);
        if (selected_ == index)
            newSelected = -1;
        else if (selected_ > index)
            --newSelected;
    } else if (kind == "replace") {
        if (index < static_cast<int>(heights_.size()))
            heights_[index] = NaN;
    } else {
        heights_.assign(n, NaN);
        newSelected = -1;
    }
    // Keeps one height per item, which the offsets and the row search rely on.
    heights_.resize(n, NaN);
    clearRenderers();
    invalidate();
    if (newSelected != selected_) {
        // A shift keeps the same item selected: no change to report.
        const bool sameItem = newSelected >= 0;
        selected_ = newSelected;
        if (!sameItem)
            dispatchEventWith(Event::CHANGE);
    }
}

DisplayObjectPtr List::takeRenderer()
{
    // A pooled row is already a child with its listener attached, so showing it is enough;
    // refreshRows() then binds it.
    if (!pool_.empty()) {
        DisplayObjectPtr r = pool_.back();
        pool_.pop_back();
        r->setVisible(true);
        return r;
    }
    DisplayObjectPtr r = factory_ ? factory_() : std::make_shared<DefaultListItemRenderer>();
    if (!rendererOf(r))
        throw std::logic_error("List: the renderer factory made an object that is no list item renderer");
    DisplayObject* raw = r.get();
    rendererOf(r)->setOwner(this);
    r->addEventListener(Event::TRIGGERED, this, [this, raw](Event&) {
        // The index is read at the tap, since the same row serves different items over time.
        if (selectable_)
            setSelectedIndex(dynamic_cast<IListItemRenderer*>(raw)->index());
    });
    viewPort().addChild(r);
    return r;
}

void List::recycle(int index)
{
    auto it = active_.find(index);
    if (it == active_.end())
        return;
    it->second->setVisible(false);
    pool_.push_back(it->second);
    active_.erase(it);
}

void List::clearRenderers()
{
    while (!active_.empty())
        recycle(active_.begin()->first);
}

// An unmeasured row counts with the typical height, or 0 before any row has been measured.
double List::heightAt(int index) const
{
    const double h = heights_[index];
    return std::isnan(h) ? (std::isnan(typicalHeight_) ? 0 : typicalHeight_) : h;
}

// Fills n + 1 entries, the last being the total height. Heights 40, 60 and 50 with gap 10 give 0,
// 50, 120 and 170; no gap follows the last row.
void List::computeOffsets()
{
    const int n = static_cast<int>(heights_.size());
    offsets_.assign(n + 1, 0);
    double y = 0;
    for (int i = 0; i < n; ++i) {
        offsets_[i] = y;
        y += heightAt(i) + (i + 1 < n ? layout_.gap : 0);
    }
    offsets_[n] = n > 0 ? y : 0;
}

double List::itemY(int index) const
{
    // A pending layout has to run first, or the offsets could belong to older data.
    const_cast<List*>(this)->validate();
    return index >= 0 && index < static_cast<int>(offsets_.size()) ? offsets_[index] : 0;
}

double List::layoutContent(double viewW, double viewH)
{
    viewW_ = viewW;
    viewH_ = viewH;
    refreshRows(viewW, viewH);
    return offsets_.empty() ? 0 : offsets_.back();
}

void List::scrollChanged()
{
    if (isInvalid())
        return; // the coming layout brings the rows
    const double before = offsets_.empty() ? 0 : offsets_.back();
    refreshRows(viewW_, viewH_);
    if ((offsets_.empty() ? 0 : offsets_.back()) != before)
        invalidate(); // rows measured on the way changed the content's height
}

void List::refreshRows(double viewW, double viewH)
{
    const int n = data_ ? data_->length() : 0;
    heights_.resize(n, NaN);
    if (n == 0) {
        clearRenderers();
        computeOffsets();
        return;
    }
    const double top = verticalScrollPosition() - paddingTop();
    // Without a view height there is no lower limit, so rows are made for all items.
    const double bottom = std::isnan(viewH) ? std::numeric_limits<double>::infinity() : top + viewH + paddingTop() + paddingBottom();
    // Measuring can change which rows are in view. Typically the first pass measures row 0, the
    // second uses its height as the estimate, and the third corrects for real heights; the cap
    // bounds the work.
    for (int pass = 0; pass < 3; ++pass) {
        computeOffsets();
        int first = 0, last = n - 1;
        if (!std::isnan(typicalHeight_)) {
            // The first row is the last one starting at or above top: with offsets 0, 50, 120 and
            // top 50 that is row 1. A row starting exactly at bottom is left out.
            first = static_cast<int>(std::upper_bound(offsets_.begin(), offsets_.begin() + n, top) - offsets_.begin()) - 1;
            first = std::clamp(first, 0, n - 1);
            last = static_cast<int>(std::lower_bound(offsets_.begin(), offsets_.begin() + n, bottom) - offsets_.begin()) - 1;
            last = std::clamp(last, first, n - 1);
        } else {
            last = 0; // measure one row first
        }
        // Rows out of range go to the pool before new ones are taken, so they can be reused in
        // this same pass. The iterator moves on before recycle() erases its entry.
        for (auto it = active_.begin(); it != active_.end();) {
            const int i = (it++)->first;
            if (i < first || i > last)
                recycle(i);
        }
        bool changed = false;
        for (int i = first; i <= last; ++i) {
            DisplayObjectPtr& r = active_[i];
            if (!r)
                r = takeRenderer();
            IListItemRenderer* ir = rendererOf(r);
            ir->setIndex(i);
            ir->setData(data_->getItemAt(i));
            ir->setIsSelected(i == selected_);
            if (layout_.horizontalAlign == VerticalLayout::JUSTIFY && !std::isnan(viewW))
                r->setWidth(viewW);
            const QSizeF s = sizeOf(r.get());
            if (std::isnan(typicalHeight_))
                typicalHeight_ = s.height();
            // NaN differs from every number, so a first measurement always counts as a change.
            if (heights_[i] != s.height()) {
                heights_[i] = s.height();
                changed = true;
            }
            r->setPosition(layout_.alignX(s.width(), viewW), 0);
        }
        if (!changed)
            break;
    }
    // The last pass may have changed heights, so y is set only from these final offsets.
    computeOffsets();
    for (auto& [i, r] : active_)
        r->setY(offsets_[i]);
}

std::vector<DisplayObject*> List::visibleRenderers() const
{
    const_cast<List*>(this)->validate();
    std::vector<DisplayObject*> out;
    for (auto& [i, r] : active_)
        out.push_back(r.get());
    return out;
}

DisplayObject* List::rendererAt(int index) const
{
    const_cast<List*>(this)->validate();
    auto it = active_.find(index);
    return it == active_.end() ? nullptr : it->second.get();
}

void List::dispose()
{
    if (data_ && dataListener_)
        data_->removeEventListener(Event::CHANGE, dataListener_);
    // Cleared so that the destructor does not remove the listener a second time.
    dataListener_ = 0;
    active_.clear();
    pool_.clear();
    Scroller::dispose();
}

} // namespace kp
