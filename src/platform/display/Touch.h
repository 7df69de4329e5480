#pragma once
// One finger (or the mouse) on the stage, in stage coordinates. The target is
// the touchable object the touch began on; it keeps it while the touch moves.
#include "platform/display/TouchPhase.h"

#include <QPointF>
#include <memory>

namespace kp {

class DisplayObject;

class Touch {
public:
    Touch(int id, QPointF global, TouchPhase phase, const std::shared_ptr<DisplayObject>& target, double timestamp);

    int id() const { return id_; }
    TouchPhase phase() const { return phase_; }
    double globalX() const { return global_.x(); }
    double globalY() const { return global_.y(); }
    QPointF global() const { return global_; }
    QPointF previousGlobal() const { return previous_; }
    double timestamp() const { return timestamp_; } // seconds of app time
    int tapCount() const { return tapCount_; }
    // nullptr when the target has been destroyed meanwhile.
    DisplayObject* target() const { return target_.lock().get(); }
    std::shared_ptr<DisplayObject> targetPtr() const { return target_.lock(); }

    // Position in the space of `space` (nullptr: stage coordinates).
    QPointF getLocation(const DisplayObject* space) const;
    QPointF getPreviousLocation(const DisplayObject* space) const;
    QPointF getMovement(const DisplayObject* space) const;
    // True when the touch's target is `object` or lies inside it.
    bool isTouching(const DisplayObject* object) const;

    // Stage input updates a touch through these.
    void moveTo(QPointF global, double timestamp);
    void setPhase(TouchPhase p) { phase_ = p; }
    void setTarget(const std::shared_ptr<DisplayObject>& t) { target_ = t; }
    void setTapCount(int n) { tapCount_ = n; }

private:
    int id_;
    QPointF global_, previous_;
    TouchPhase phase_;
    std::weak_ptr<DisplayObject> target_;
    double timestamp_;
    int tapCount_ = 0;
};

} // namespace kp
