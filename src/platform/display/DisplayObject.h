#pragma once
// Base of everything in the display tree: position, scale, rotation (radians)
// about the pivot, alpha, visibility, touchability and a name. Objects are held
// by std::shared_ptr; a container owns its children, a child knows its parent
// by a plain back pointer. Create them with std::make_shared.
#include "platform/display/BlendMode.h"
#include "platform/display/EventDispatcher.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kp {

class DisplayObjectContainer;
class Engine;
class Painter;
class Stage;

class DisplayObject;
using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    ~DisplayObject() override;

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y) { setX(x); setY(y); }
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    void setPivotX(double v);
    void setPivotY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    virtual void setScaleX(double v);
    virtual void setScaleY(double v);
    void setScale(double v) { setScaleX(v); setScaleY(v); }
    double rotation() const { return rotation_; } // radians, normalised to [-pi, pi]
    void setRotation(double radians);
    double alpha() const { return alpha_; }
    void setAlpha(double v); // clamped to [0, 1]
    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool touchable() const { return touchable_; }
    void setTouchable(bool v) { touchable_ = v; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m);

    // Size of the bounds in the parent's space. Setting them changes the scale
    // (subclasses with their own size, like 9-slice images, resize instead).
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    DisplayObjectContainer* parent() const { return parent_; }
    DisplayObject* base();           // topmost ancestor (the stage when on stage)
    const DisplayObject* base() const;
    DisplayObject* root();           // the ancestor just below the stage, else nullptr
    Stage* stage();                  // nullptr when not on a stage
    const Stage* stage() const;

    // This object's matrix in its parent's space.
    const QTransform& transformationMatrix() const;
    // Matrix from this object's space to targetSpace (nullptr: the base's space).
    QTransform getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The object's bounds in targetSpace (nullptr: the base's space).
    QRectF getBounds(const DisplayObject* targetSpace) const;
    // Bounds in the object's own space, for leaves.
    virtual QRectF localBounds() const { return {}; }
    // Bounds after mapping this object's space by toTarget (containers unite their children).
    virtual QRectF boundsWithMatrix(const QTransform& toTarget) const { return toTarget.mapRect(localBounds()); }

    QPointF localToGlobal(QPointF local) const;
    QPointF globalToLocal(QPointF global) const;

    // The object under a point in local coordinates, or nullptr. For touches,
    // hidden and untouchable objects are skipped.
    virtual DisplayObject* hitTest(QPointF localPoint, bool forTouch = false);

    void removeFromParent(bool dispose = false);
    // Drops every listener; containers dispose their children.
    virtual void dispose();

    bool hasVisibleArea() const { return alpha_ != 0.0 && visible_ && scaleX_ != 0.0 && scaleY_ != 0.0; }

    // Draws in local coordinates; the painter has this object's transform set.
    virtual void render(Painter& painter, double alpha);

    // Numeric properties by name, for tweens ("x", "y", "scaleX", "scaleY",
    // "scale", "rotation", "alpha", "pivotX", "pivotY", "width", "height").
    virtual bool setNumericProperty(std::string_view name, double value);
    virtual std::optional<double> numericProperty(std::string_view name) const;

    // Bumped by every change that affects pixels.
    static std::uint64_t renderVersion() { return renderVersion_; }

    // The area this object and its descendants paint when this object's space
    // is mapped by toDevice (empty when it shows nothing). With record, each
    // object visited keeps its result as its shown area.
    QRectF drawnArea(const QTransform& toDevice, bool record);
    // Device pixels it covered at its engine's last paint of the screen.
    const QRect& shownArea() const { return shown_; }

    std::shared_ptr<DisplayObject> ptr() { return shared_from_this(); }

protected:
    DisplayObject() = default;
    EventDispatcher* bubbleParent() const override;
    std::shared_ptr<const void> retainForDispatch() const override;
    // Every change to what an object paints calls this after the change: the
    // engine repaints the area shown before and the area it paints now.
    void markChanged();
    void markTransformChanged() { transformDirty_ = true; markChanged(); }
    // What drawnArea() covers for a visible object (leaves: their local bounds).
    virtual QRectF drawnExtent(const QTransform& toDevice, bool record);

private:
    friend class DisplayObjectContainer;
    friend class Engine;
    void setParent(DisplayObjectContainer* p) { parent_ = p; }
    double sizeAtUnitScale(bool horizontal);

    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0;
    double scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true;
    BlendMode blendMode_ = BlendMode::AUTO;
    std::string name_;
    DisplayObjectContainer* parent_ = nullptr;
    mutable QTransform matrix_;
    mutable bool transformDirty_ = true;
    QRect shown_;
    Engine* changeNotedBy_ = nullptr; // set while its new area waits for the engine's next paint
    static inline std::uint64_t renderVersion_ = 1;
};

} // namespace kp
