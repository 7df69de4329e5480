#pragma once
// The top of the display tree, in device pixels (e.g. 720 x 1280). It turns
// pointer input into touch events: processTouch() finds the touchable object
// under the point and dispatches a bubbling TouchEvent to it.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Touch.h"

#include <cstdint>
#include <map>

namespace kp {

class Engine;

class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height, std::uint32_t color = 0x000000);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setStageSize(int width, int height);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c);
    Engine* engine() const { return engine_; }

    // Objects under the point; the stage itself where nothing else is.
    DisplayObject* hitTest(QPointF localPoint, bool forTouch = false) override;
    QRectF localBounds() const override { return QRectF(0, 0, width_, height_); }

    // Pointer input in stage coordinates. id 0 is the mouse. With multitouch
    // off, a second finger is ignored while one is down.
    void processTouch(int id, TouchPhase phase, QPointF position);
    bool multitouchEnabled() const { return multitouch_; }
    void setMultitouchEnabled(bool on) { multitouch_ = on; }
    // Forgets every touch (e.g. when the window loses focus) without events.
    void cancelTouches() { touches_.clear(); }

private:
    friend class Engine;
    void dispatchTouches(const std::vector<std::shared_ptr<DisplayObject>>& extraTargets);
    std::shared_ptr<DisplayObject> targetAt(QPointF position);

    int width_, height_;
    std::uint32_t color_;
    Engine* engine_ = nullptr;
    bool multitouch_ = false;
    std::map<int, Touch> touches_;
    // Last tap, for tap counts.
    QPointF lastTapAt_;
    double lastTapTime_ = -1;
    int lastTapCount_ = 0;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace kp
