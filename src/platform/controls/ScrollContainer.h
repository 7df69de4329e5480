#pragma once
// A scroller whose content is its children: placed by their own positions,
// or stacked by a vertical layout. addChild() and friends work on the
// content (the scroll bar and background are not children in that sense).
//   auto c = std::make_shared<ScrollContainer>();
//   c->setSize(650, 700); c->setVerticalScrollBarThumb(thumb);
//   c->addChild(row);                       // at row->y()
//   c->setLayout(VerticalLayout{-2, VerticalLayout::CENTER});
#include "platform/controls/Scroller.h"
#include "platform/controls/VerticalLayout.h"

#include <optional>

namespace kp {

class ScrollContainer : public Scroller {
public:
    ScrollContainer() = default;

    DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);
    int numChildren() const;
    DisplayObject* getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;

    const std::optional<VerticalLayout>& layout() const { return layout_; }
    void setLayout(std::optional<VerticalLayout> layout);
    // Height of the content (children or layout), after validation.
    double contentHeight() const;

protected:
    double layoutContent(double viewW, double viewH) override;

private:
    std::optional<VerticalLayout> layout_;
    double contentH_ = 0;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

} // namespace kp
