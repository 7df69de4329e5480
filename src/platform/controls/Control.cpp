/*
 * Gives controls lazy layout: changes call invalidate(), which queues one validation for the next
 * frame, and validate() runs the subclass's draw() once for all of them. Whatever needs a current
 * result, such as the size getters, bounds, hit tests and rendering, validates first and does not
 * wait for the frame. draw() is expected to report its result through setActualSize(). After
 * dispose() both invalidate() and validate() do nothing.
 */
#include "platform/controls/Control.h"

#include "platform/display/Event.h"
#include "platform/display/TouchEvent.h"

namespace kp {

namespace {
// Owner key of the one-shot frame listener that validates a control.
const char kValidation = 0;
} // namespace

Control::Control() = default;

void Control::setWidth(double w)
{
    if (w == explicitW_)
        return;
    explicitW_ = w;
    invalidate();
}

void Control::setHeight(double h)
{
    if (h == explicitH_)
        return;
    explicitH_ = h;
    invalidate();
}

void Control::clearExplicitSize()
{
    // NaN means no explicit size. It never equals itself, so setWidth(NaN) always gets past the
    // equality check.
    explicitW_ = explicitH_ = NaN;
    invalidate();
}

double Control::actualWidth() const
{
    // Called from within draw(), this returns at once and the getter gives the size stored so far.
    const_cast<Control*>(this)->validate();
    return actualW_;
}

double Control::actualHeight() const
{
    const_cast<Control*>(this)->validate();
    return actualH_;
}

void Control::setPadding(double top, double right, double bottom, double left)
{
    padT_ = top;
    padR_ = right;
    padB_ = bottom;
    padL_ = left;
    invalidate();
}

QSizeF Control::setSkinChild(DisplayObjectPtr& slot, DisplayObjectPtr skin, int index)
{
    if (slot && slot->parent() == this)
        DisplayObjectContainer::removeChild(slot.get());
    slot = std::move(skin);
    QSizeF size;
    if (slot) {
        // Measured before the caller can stretch the skin, so the returned size is its original
        // one.
        size = sizeOf(slot.get());
        slot->setTouchable(false);
        // A negative index puts the skin on top; one that is too large is cut to the child count,
        // taken after the old skin has left.
        DisplayObjectContainer::addChildAt(slot, index < 0 ? numChildren() : std::min(index, numChildren()));
    }
    invalidate();
    return size;
}

const Touch* Control::touchWithId(const TouchEvent& e, const DisplayObject* target, int id)
{
    for (const Touch* t : e.getTouches(target))
        if (t->id() == id)
            return t;
    return nullptr;
}

void Control::setIsEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    invalidate();
}

void Control::invalidate()
{
    if (disposed_)
        return;
    markChanged();
    if (validating_)
        return; // draw() is running; its result stands
    // The flag alone is not enough: if the listener has been removed meanwhile, it has to be added
    // again or no frame would validate the control.
    if (invalid_ && hasEventListener(Event::ENTER_FRAME, &kValidation))
        return;
    invalid_ = true;
    addEventListener(Event::ENTER_FRAME, &kValidation, [this](Event&) { validate(); });
}

void Control::validate()
{
    if (!invalid_ || validating_ || disposed_)
        return;
    // Blocks re-entry: draw() may use getters that validate, or setters that invalidate, without
    // starting a second pass.
    validating_ = true;
    removeEventListener(Event::ENTER_FRAME, &kValidation);
    draw();
    invalid_ = false;
    validating_ = false;
}

void Control::setActualSize(double w, double h)
{
    if (w != actualW_ || h != actualH_) {
        // Stored before RESIZE goes out, so listeners read the new size.
        actualW_ = w;
        actualH_ = h;
        markChanged();
        if (hasEventListener(Event::RESIZE))
            dispatchEventWith(Event::RESIZE);
    }
}

QRectF Control::boundsWithMatrix(const QTransform& toTarget) const
{
    // The bounds are the control's own size, whatever its children cover.
    const_cast<Control*>(this)->validate();
    return toTarget.mapRect(QRectF(0, 0, actualW_, actualH_));
}

DisplayObject* Control::hitTest(QPointF localPoint, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    validate();
    // Children come first; the control's own rectangle counts only with hitArea_ set and inside
    // the clip rectangle, if there is one.
    if (DisplayObject* hit = Sprite::hitTest(localPoint, forTouch))
        return hit;
    if (hitArea_ && QRectF(0, 0, actualW_, actualH_).contains(localPoint) &&
        (!clipRect() || clipRect()->contains(localPoint)))
        return this;
    return nullptr;
}

void Control::render(Painter& painter, double alpha)
{
    validate();
    Sprite::render(painter, alpha);
}

void Control::dispose()
{
    if (disposed_)
        return;
    Sprite::dispose();
    disposed_ = true;
}

QSizeF Control::sizeOf(DisplayObject* child)
{
    if (!child)
        return {};
    if (auto* c = dynamic_cast<Control*>(child))
        c->validate();
    return {child->width(), child->height()};
}

void Control::sizeTo(DisplayObject* child, double w, double h)
{
    if (!child)
        return;
    // Equal sizes are skipped, so an unchanged child is not needlessly touched.
    if (child->width() != w)
        child->setWidth(w);
    if (child->height() != h)
        child->setHeight(h);
}

void Control::placeAt(DisplayObject* child, double x, double y)
{
    if (!child)
        return;
    // Places the visible bounds, which need not start at the child's position. A child at x = 10
    // with bounds from 4, placed at 50, gets x = 50 + 10 - 4 = 56, and its bounds then start at
    // 50.
    const QRectF b = child->getBounds(this);
    child->setPosition(x + child->x() - b.x(), y + child->y() - b.y());
}

} // namespace kp
