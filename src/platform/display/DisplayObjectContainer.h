#pragma once
// A display object with ordered children (index 0 is drawn first, at the
// bottom). It owns its children. An optional clip rectangle in local
// coordinates cuts drawing and touches.
#include "platform/display/DisplayObject.h"

#include <functional>
#include <optional>
#include <vector>

namespace kp {

class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    // Children held elsewhere outlive their container: they must not keep
    // pointing at it.
    ~DisplayObjectContainer() override;

    // Adding a child that has another parent takes it from there first. Adding a
    // child already here moves it to the index without remove/add events.
    DisplayObject* addChild(DisplayObjectPtr child);
    DisplayObject* addChildAt(DisplayObjectPtr child, int index);
    // Removing keeps the child alive for whoever else holds it.
    DisplayObjectPtr removeChild(DisplayObject* child, bool dispose = false);
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Removes children [beginIndex, endIndex]; endIndex -1 means the last.
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // A negative index counts from the end (-1 is the last child).
    DisplayObject* getChildAt(int index) const;
    DisplayObjectPtr childPtrAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const; // -1 if not a child
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    void sortChildren(const std::function<bool(const DisplayObject&, const DisplayObject&)>& less);
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* child) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    const std::optional<QRectF>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<QRectF> r);

    QRectF boundsWithMatrix(const QTransform& toTarget) const override;
    DisplayObject* hitTest(QPointF localPoint, bool forTouch = false) override;
    void render(Painter& painter, double alpha) override;
    void dispose() override;

    // Dispatches a non-bubbling event to this object and every descendant.
    void broadcastEvent(Event& event);
    void broadcastEventWith(const std::string& type, Value data = nullptr);

protected:
    QRectF drawnExtent(const QTransform& toDevice, bool record) override;
    // Draws the children (used by flattened sprites to fill their cache).
    void renderChildren(Painter& painter, double alpha);

private:
    void collectListeners(const std::string& type, std::vector<DisplayObjectPtr>& out);
    std::vector<DisplayObjectPtr> children_;
    std::optional<QRectF> clipRect_;
};

using DisplayObjectContainerPtr = std::shared_ptr<DisplayObjectContainer>;

} // namespace kp
