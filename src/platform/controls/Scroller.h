#pragma once
// Base of the vertically scrolling controls (ScrollContainer, List): a
// clipped view port moved by the vertical scroll position, dragged by the
// finger, thrown with deceleration, with elastic edges and a floating scroll
// bar whose thumb shows while it scrolls.
//   s->setVerticalScrollBarThumb(scale3Image);  // at the right edge
//   s->setPadding(0, 0, 0, 0); s->setBottomMargin(120);
//   s->verticalScrollPosition(); s->setVerticalScrollPosition(300);
//   s->scrollToPosition(300, 0.5);                 // animated over 0.5 s
// Events: "scroll" (each change of the position), "scrollStart",
// "scrollComplete" (the motion has ended), "beginInteraction" and
// "endInteraction" (a drag began / the finger was lifted after dragging,
// once per drag, with the position as it stands, possibly past an edge).
// A drag claims its touch (ExclusiveTouch): a touch that scrolled is no tap
// on a child, and a touch that stops a throw is none either.
#include "platform/controls/Control.h"

#include <deque>
#include <string>

namespace kp {

class Scroller : public Control {
public:
    Scroller();
    ~Scroller() override;

    // Validates first, so a shrunk content shows its new bounds.
    double verticalScrollPosition() const;
    // Jumps there (no animation); kept within the bounds once content is measured.
    void setVerticalScrollPosition(double v);
    double minVerticalScrollPosition() const { return 0; }
    double maxVerticalScrollPosition() const;
    // Scrolls there over `duration` seconds (0: at once).
    void scrollToPosition(double v, double duration = 0);
    void stopScrolling();
    bool isScrolling() const { return anim_ != Anim::NONE || dragging_; }
    bool isDragging() const { return dragging_; }

    double bottomMargin() const { return bottomMargin_; }
    void setBottomMargin(double m);

    void setBackgroundSkin(DisplayObjectPtr skin);
    void setVerticalScrollBarThumb(DisplayObjectPtr thumb);
    DisplayObject* verticalScrollBarThumb() const { return thumb_.get(); }
    void setClipContent(bool on);
    void setHasElasticEdges(bool on) { elastic_ = on; }
    // Finger travel (local units) before a touch becomes a drag.
    void setMinimumDragDistance(double d) { minDrag_ = d; }
    // Velocity kept per millisecond of a throw.
    void setDecelerationRate(double r) { deceleration_ = r; }

    // The view port's width and height (the control less its padding).
    double viewWidth() const;
    double viewHeight() const;
    void dispose() override;

protected:
    void draw() override;
    // Content measured and laid out for a view of this size; returns its height.
    virtual double layoutContent(double viewW, double viewH) = 0;
    // The position changed (List brings its visible rows up to date).
    virtual void scrollChanged() {}
    Sprite& viewPort() { return *viewPort_; }

private:
    enum class Anim { NONE, THROW, TWEEN };
    void onTouch(TouchEvent& e);
    void applyPosition(double v);
    void startAnimation(Anim a);
    void onFrame(double seconds);
    void tweenTo(double target, double duration, const std::string& ease);
    void finishScrolling();
    void settle();
    void showThumb();
    void layoutThumb();
    void releaseTouch();
    double clampToBounds(double v) const;

    SpritePtr viewPort_;
    DisplayObjectPtr background_, thumb_;
    double thumbAlpha_ = 0;
    double pos_ = 0;
    double contentH_ = 0, maxPos_ = 0;
    double bottomMargin_ = 0;
    bool clip_ = true, elastic_ = true;
    double minDrag_ = 8;
    double deceleration_ = 0.998;
    double elasticity_ = 0.33;
    double snapDuration_ = 0.5;

    int touchId_ = -1;
    bool dragging_ = false;
    double startY_ = 0, startPos_ = 0;
    std::deque<std::pair<double, double>> samples_; // (seconds, position)

    Anim anim_ = Anim::NONE;
    bool reportedStart_ = false;
    double velocity_ = 0; // units per millisecond
    double tweenFrom_ = 0, tweenTo_ = 0, tweenTime_ = 0, tweenDuration_ = 0;
    std::string tweenEase_;
};

} // namespace kp
