/*
 * Keeps an object's placement as plain numbers and builds its matrix from them on demand. A setter
 * that changes how the object looks calls markChanged(), after marking the matrix dirty if the
 * placement moved; this raises the global render version and tells the stage's engine to repaint.
 * Bounds, sizes and global coordinates are worked out on each call by multiplying matrices up the
 * parent chain, so they follow a change in an ancestor without being told.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Engine.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kp {

DisplayObject::~DisplayObject() = default;

namespace {
// True when the value changed, so setting an equal value causes no matrix rebuild or repaint.
template <class T> bool assign(T& member, T value)
{
    if (member == value)
        return false;
    member = value;
    return true;
}
} // namespace

void DisplayObject::setX(double v) { if (assign(x_, v)) markTransformChanged(); }
void DisplayObject::setY(double v) { if (assign(y_, v)) markTransformChanged(); }
void DisplayObject::setPivotX(double v) { if (assign(pivotX_, v)) markTransformChanged(); }
void DisplayObject::setPivotY(double v) { if (assign(pivotY_, v)) markTransformChanged(); }
void DisplayObject::setScaleX(double v) { if (assign(scaleX_, v)) markTransformChanged(); }
void DisplayObject::setScaleY(double v) { if (assign(scaleY_, v)) markTransformChanged(); }

// For example, 3*pi/2 is stored and read back as -pi/2.
void DisplayObject::setRotation(double radians)
{
    constexpr double pi = std::numbers::pi;
    // Keep the angle in [-pi, pi] so tweens take the short way and reads are stable.
    while (radians < -pi) radians += 2 * pi;
    while (radians > pi) radians -= 2 * pi;
    if (assign(rotation_, radians))
        markTransformChanged();
}

void DisplayObject::setAlpha(double v) { if (assign(alpha_, std::clamp(v, 0.0, 1.0))) markChanged(); }
void DisplayObject::setVisible(bool v) { if (assign(visible_, v)) markChanged(); }
void DisplayObject::setBlendMode(BlendMode m) { if (assign(blendMode_, m)) markChanged(); }

double DisplayObject::width() const { return getBounds(parent_).width(); }
double DisplayObject::height() const { return getBounds(parent_).height(); }

double DisplayObject::sizeAtUnitScale(bool horizontal)
{
    // Measured at scale 1 so that a zero scale can be undone.
    double& scale = horizontal ? scaleX_ : scaleY_;
    // Writes the field directly, since the setters would report a repaint. The matrix is marked
    // dirty twice: once to measure at scale 1, once to drop that temporary matrix.
    const double old = scale;
    scale = 1.0;
    transformDirty_ = true;
    const double size = horizontal ? width() : height();
    scale = old;
    transformDirty_ = true;
    return size;
}

// Divides by the size at scale 1: an unrotated object 50 wide gets scale 2 for setWidth(100),
// whatever its scale was. One with no width falls back to scale 1.
void DisplayObject::setWidth(double w)
{
    const double actual = sizeAtUnitScale(true);
    setScaleX(actual != 0.0 ? w / actual : 1.0);
}

void DisplayObject::setHeight(double h)
{
    const double actual = sizeAtUnitScale(false);
    setScaleY(actual != 0.0 ? h / actual : 1.0);
}

DisplayObject* DisplayObject::base()
{
    DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

const DisplayObject* DisplayObject::base() const
{
    const DisplayObject* o = this;
    while (o->parent_)
        o = o->parent_;
    return o;
}

// Gives nullptr for the stage itself and for a tree whose top is not a stage.
DisplayObject* DisplayObject::root()
{
    DisplayObject* o = this;
    while (o->parent_) {
        if (dynamic_cast<Stage*>(o->parent_))
            return o;
        o = o->parent_;
    }
    return nullptr;
}

Stage* DisplayObject::stage() { return dynamic_cast<Stage*>(base()); }
const Stage* DisplayObject::stage() const { return dynamic_cast<const Stage*>(base()); }

const QTransform& DisplayObject::transformationMatrix() const
{
    if (transformDirty_) {
        double c = 1.0, s = 0.0;
        if (rotation_ != 0.0) {
            c = std::cos(rotation_);
            s = std::sin(rotation_);
        }
        // The translation puts the pivot at (x, y). With x 100, pivotX 10, scaleX 2 and no
        // rotation it is 100 - 20 = 80, so local 10 lands at 20 + 80 = 100.
        double a = scaleX_ * c, b = scaleX_ * s, cc = -scaleY_ * s, d = scaleY_ * c;
        matrix_ = QTransform(a, b, cc, d, x_ - pivotX_ * a - pivotY_ * cc, y_ - pivotX_ * b - pivotY_ * d);
        transformDirty_ = false;
    }
    return matrix_;
}

QTransform DisplayObject::getTransformationMatrix(const DisplayObject* targetSpace) const
{
    if (targetSpace == this)
        return {};
    if (targetSpace == parent_ && parent_)
        return transformationMatrix();
    QTransform toBase;
    for (const DisplayObject* o = this; o; o = o->parent_)
        toBase = toBase * o->transformationMatrix();
    if (!targetSpace)
        return toBase;
    // Goes up to the common base and back down by the inverse, so both objects must be in the same
    // tree.
    QTransform targetToBase;
    for (const DisplayObject* o = targetSpace; o; o = o->parent_)
        targetToBase = targetToBase * o->transformationMatrix();
    return toBase * targetToBase.inverted();
}

QRectF DisplayObject::getBounds(const DisplayObject* targetSpace) const
{
    return boundsWithMatrix(getTransformationMatrix(targetSpace));
}

QPointF DisplayObject::localToGlobal(QPointF local) const
{
    return getTransformationMatrix(nullptr).map(local);
}

QPointF DisplayObject::globalToLocal(QPointF global) const
{
    return getTransformationMatrix(nullptr).inverted().map(global);
}

DisplayObject* DisplayObject::hitTest(QPointF localPoint, bool forTouch)
{
    if (forTouch && (!visible_ || !touchable_))
        return nullptr;
    // Empty bounds, the default of localBounds(), contain no point under the tests below.
    QRectF b = localBounds();
    // Half-open bounds: a point on the right or bottom edge belongs to the neighbour.
    if (localPoint.x() >= b.left() && localPoint.x() < b.right() && localPoint.y() >= b.top() &&
        localPoint.y() < b.bottom())
        return this;
    return nullptr;
}

void DisplayObject::removeFromParent(bool dispose)
{
    if (parent_)
        parent_->removeChild(this, dispose);
    else if (dispose)
        this->dispose();
}

void DisplayObject::dispose() { removeEventListeners(); }

void DisplayObject::render(Painter&, double) {}

// The version rises off stage too. changeNotedBy_ spares the engine a second note before its next
// paint; comparing it with the current engine lets a different one still be told.
void DisplayObject::markChanged()
{
    ++renderVersion_;
    Stage* s = stage();
    Engine* engine = s ? s->engine() : nullptr;
    if (engine && changeNotedBy_ != engine)
        engine->noteChange(*this);
}

QRectF DisplayObject::drawnExtent(const QTransform& toDevice, bool) { return toDevice.mapRect(localBounds()); }

// A hidden object yields an empty area without calling drawnExtent(), so its descendants are not
// visited and keep their earlier shown area.
QRectF DisplayObject::drawnArea(const QTransform& toDevice, bool record)
{
    const QRectF area = hasVisibleArea() ? drawnExtent(toDevice, record) : QRectF();
    if (record)
        shown_ = Engine::devicePixels(area);
    return area;
}

// Scale, width and height go through virtual setters, so a subclass's own sizing applies. False
// means the name is unknown.
bool DisplayObject::setNumericProperty(std::string_view name, double v)
{
    if (name == "x") setX(v);
    else if (name == "y") setY(v);
    else if (name == "scaleX") setScaleX(v);
    else if (name == "scaleY") setScaleY(v);
    else if (name == "scale") setScale(v);
    else if (name == "rotation") setRotation(v);
    else if (name == "alpha") setAlpha(v);
    else if (name == "pivotX") setPivotX(v);
    else if (name == "pivotY") setPivotY(v);
    else if (name == "width") setWidth(v);
    else if (name == "height") setHeight(v);
    else return false;
    return true;
}

std::optional<double> DisplayObject::numericProperty(std::string_view name) const
{
    if (name == "x") return x_;
    if (name == "y") return y_;
    // "scale" reads scaleX_ alone: with scales 2 and 3 it gives 2.
    if (name == "scaleX" || name == "scale") return scaleX_;
    if (name == "scaleY") return scaleY_;
    if (name == "rotation") return rotation_;
    if (name == "alpha") return alpha_;
    if (name == "pivotX") return pivotX_;
    if (name == "pivotY") return pivotY_;
    if (name == "width") return width();
    if (name == "height") return height();
    return std::nullopt;
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

// Shares ownership, so the object stays alive while the result is held. An object not held by a
// shared_ptr gives null here, where shared_from_this() would throw.
std::shared_ptr<const void> DisplayObject::retainForDispatch() const { return weak_from_this().lock(); }

} // namespace kp
