#pragma once
// Base of every control: a sprite with a size of its own and deferred layout.
//   - setWidth/setHeight set an explicit size; without one a control measures
//     itself (usually from its skin). width()/height() validate first.
//   - invalidate() marks the control for a new draw(); the draw runs at the
//     next frame, before painting, before a hit test, or on validate().
//   - isEnabled: a disabled control ignores touches and shows its disabled look.
//   - dispose() drops every listener of the control and disposes its parts.
#include "platform/display/Sprite.h"

#include <cmath>
#include <limits>

namespace kp {

class Touch;
class TouchEvent;

class Control : public Sprite {
public:
    Control();

    double explicitWidth() const { return explicitW_; }
    double explicitHeight() const { return explicitH_; }
    bool hasExplicitWidth() const { return !std::isnan(explicitW_); }
    bool hasExplicitHeight() const { return !std::isnan(explicitH_); }
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setSize(double w, double h) { setWidth(w); setHeight(h); }
    // NaN gives the measured size back.
    void clearExplicitSize();
    // Size in the control's own space, after validation.
    double actualWidth() const;
    double actualHeight() const;

    // Space between the control's edges and its content.
    void setPadding(double all) { setPadding(all, all, all, all); }
    void setPadding(double top, double right, double bottom, double left);
    double paddingTop() const { return padT_; }
    double paddingRight() const { return padR_; }
    double paddingBottom() const { return padB_; }
    double paddingLeft() const { return padL_; }

    bool isEnabled() const { return enabled_; }
    virtual void setIsEnabled(bool on);

    void invalidate();
    bool isInvalid() const { return invalid_; }
    void validate();

    QRectF boundsWithMatrix(const QTransform& toTarget) const override;
    DisplayObject* hitTest(QPointF localPoint, bool forTouch = false) override;
    void render(Painter& painter, double alpha) override;
    void dispose() override;
    bool isDisposed() const { return disposed_; }

    static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

protected:
    // Lays the control out; sets the actual size through setActualSize().
    virtual void draw() = 0;
    void setActualSize(double w, double h);
    // Explicit size when set, else the measured one.
    double pick(double explicitValue, double measured) const { return std::isnan(explicitValue) ? measured : explicitValue; }
    // When false, touches on empty parts of the control's rectangle fall through.
    void setHitArea(bool on) { hitArea_ = on; }
    // Size of any child, validating controls first.
    static QSizeF sizeOf(DisplayObject* child);
    static void sizeTo(DisplayObject* child, double w, double h);
    // Puts a skin into slot: the old one leaves, the new one (not touchable)
    // goes in at index (-1: on top). Returns the new skin's own size.
    QSizeF setSkinChild(DisplayObjectPtr& slot, DisplayObjectPtr skin, int index);
    // The touch of the event with this id that concerns target, or nullptr.
    static const Touch* touchWithId(const TouchEvent& e, const DisplayObject* target, int id);
    // Moves a child so that its bounds' top-left corner lands on (x, y), so a
    // child with a pivot (a turning button) sits where its picture is.
    void placeAt(DisplayObject* child, double x, double y);

private:
    double explicitW_ = NaN, explicitH_ = NaN;
    double actualW_ = 0, actualH_ = 0;
    bool enabled_ = true;
    bool invalid_ = true;
    bool validating_ = false;
    bool hitArea_ = true;

protected:
    double padT_ = 0, padR_ = 0, padB_ = 0, padL_ = 0;

private:
    bool disposed_ = false;
};

using ControlPtr = std::shared_ptr<Control>;

} // namespace kp
