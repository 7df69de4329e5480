#pragma once
// A scrolling list of rows over a ListCollection. Rows are made by the
// list's renderer factory (DefaultListItemRenderer unless set) and recycled:
// only the rows in view exist, are laid out and are painted.
//   auto list = std::make_shared<List>();
//   list->setSize(650, 700);
//   list->setLayout({-2, VerticalLayout::CENTER});      // gap, alignment
//   list->setItemRendererFactory([] { ...; return renderer; });
//   list->setDataProvider(std::make_shared<ListCollection>(items));
//   list->addEventListener(Event::CHANGE, ...);          // selection changed
//   list->selectedIndex(); list->selectedItem(); list->setSelectedIndex(-1);
// A tap on a row selects it when isSelectable ("change" fires once); a drag
// scrolls and selects nothing. Rows are assumed as high as the first one
// measured until they are measured themselves.
#include "platform/controls/IListItemRenderer.h"
#include "platform/controls/ListCollection.h"
#include "platform/controls/Scroller.h"
#include "platform/controls/VerticalLayout.h"

#include <functional>
#include <map>
#include <vector>

namespace kp {

class List : public Scroller {
public:
    using RendererFactory = std::function<DisplayObjectPtr()>;

    List();
    ~List() override;

    const ListCollectionPtr& dataProvider() const { return data_; }
    void setDataProvider(ListCollectionPtr data);
    // The factory's objects must implement IListItemRenderer.
    void setItemRendererFactory(RendererFactory factory);
    const VerticalLayout& layout() const { return layout_; }
    void setLayout(VerticalLayout layout);

    bool isSelectable() const { return selectable_; }
    void setIsSelectable(bool on);
    int selectedIndex() const { return selected_; }
    void setSelectedIndex(int index);
    // The selected item, or null.
    Value selectedItem() const;
    void setSelectedItem(const Value& item);

    // Rows in view now (after validation), in index order.
    std::vector<DisplayObject*> visibleRenderers() const;
    DisplayObject* rendererAt(int index) const;
    // Top of the row at index in content coordinates.
    double itemY(int index) const;
    void dispose() override;

protected:
    double layoutContent(double viewW, double viewH) override;
    void scrollChanged() override;

private:
    void onDataChange(const Value& change);
    void refreshRows(double viewW, double viewH);
    DisplayObjectPtr takeRenderer();
    void recycle(int index);
    void clearRenderers();
    double heightAt(int index) const;
    void computeOffsets();

    ListCollectionPtr data_;
    EventDispatcher::Id dataListener_ = 0;
    RendererFactory factory_;
    VerticalLayout layout_;
    bool selectable_ = true;
    int selected_ = -1;

    std::map<int, DisplayObjectPtr> active_;
    std::vector<DisplayObjectPtr> pool_;
    std::vector<double> heights_; // NaN until measured
    std::vector<double> offsets_; // top of each row; one more for the end
    double typicalHeight_ = NaN;
    double viewW_ = NaN, viewH_ = NaN;
};

using ListPtr = std::shared_ptr<List>;

} // namespace kp
