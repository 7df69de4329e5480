#pragma once
// The display engine instance: a stage in device pixels, its root object, the
// juggler, the viewport (where the stage lies in the window, in device
// pixels), and frames from kp::Scheduler while started.
// The screen is kept in frame(), painted incrementally: every change to an
// object notes the device pixels it showed (as of the last paint) and, at the
// next paint, the pixels it paints now; paintFrame() repaints the union of
// them from the whole tree, clipped to it. A paint that skips an area can
// only leave it as it was, never mark it done.
//
// Headless use (tests, screenshots) - no window needed:
//   kp::Engine engine(720, 1280);                 // stage of 720 x 1280
//   auto root = std::make_shared<kp::Sprite>();
//   engine.setRoot(root);                         // added to the stage
//   root->addChild(std::make_shared<kp::Quad>(100, 100, 0xFF0000));
//   engine.start();                               // frames: enter-frame, juggler
//   kp::Scheduler::instance().advance(1000);      // manual clock: 60 frames
//   engine.handleTouch(0, kp::TouchPhase::BEGAN, {50, 50}); // device pixels
//   engine.tap(*button);                          // began + ended on its middle
//   engine.renderToImage().save("out.png");       // PNG of the screen
// kp::Engine::current() is the engine made last (or made current).
#include "platform/display/DisplayObject.h"
#include "platform/display/Juggler.h"
#include "platform/display/Stage.h"
#include "platform/display/TouchPhase.h"

#include <QImage>
#include <QRectF>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace kp {

class StatsDisplay;

class Engine {
public:
    Engine(int stageWidth, int stageHeight);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();
    void makeCurrent();

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    // The app's root object, added to the stage (a previous root is removed).
    void setRoot(DisplayObjectPtr root);
    DisplayObject* root() const { return root_.get(); }
    const DisplayObjectPtr& rootPtr() const { return root_; }
    Juggler& juggler() { return juggler_; }

    // Device pixels the stage is drawn into; defaults to the stage's own size.
    QRectF viewport() const { return viewport_; }
    void setViewport(QRectF r);
    QPointF deviceToStage(QPointF device) const;
    QPointF stageToDevice(QPointF stage) const;

    void start();
    // Stops frames: no enter-frame, no juggler, no repaint requests.
    void stop();
    bool isStarted() const { return frameListener_ != 0; }
    double frameRate() const;
    void setMultitouchEnabled(bool on) { stage_->setMultitouchEnabled(on); }
    bool multitouchEnabled() const { return stage_->multitouchEnabled(); }

    // One frame of time: enter-frame to every listening object, then the juggler.
    void advanceTime(double seconds);

    // True when something changed since the last paintFrame().
    bool needsRepaint() const { return !noted_.empty() || !damage_.isEmpty(); }
    // Called after a frame that changed something (the window paints the frame).
    void setRepaintHandler(std::function<void()> handler) { repaintHandler_ = std::move(handler); }
    // Whether something shows the frame (and so paints it).
    bool isShown() const { return bool(repaintHandler_); }

    // The screen as last painted by paintFrame(): up to the viewport's far corner.
    const QImage& frame() const { return frame_; }
    // Repaints every pixel changed since the last call into frame() and
    // returns them (device pixels; empty when nothing changed).
    QRegion paintFrame();
    // The frame as the next paintFrame() would leave it, painted on a copy;
    // `painted` gets the pixels that paint would repaint. What changed and
    // what each object showed stay for that paint.
    QImage nextFrame(QRegion* painted = nullptr);
    // The pixels the next paintFrame() repaints, so far.
    QRegion damage();
    // Marks device pixels to repaint whatever changed (the whole screen by default).
    void invalidate(const QRect& device = {});
    // Called when an object changes (DisplayObject::markChanged).
    void noteChange(DisplayObject& object);
    // The device pixels a paint of `area` may touch: aligned outwards with room for smoothing.
    static QRect devicePixels(const QRectF& area);

    // Draws the whole stage into the viewport under p's current transform.
    void render(QPainter& p);
    // The screen as an image of `size` device pixels (default: up to the viewport's far corner).
    QImage renderToImage(QSize size = {});
    // Paints of the frame that changed something.
    std::uint64_t paintCount() const { return paintCount_; }
    int lastDrawCount() const { return lastDraws_; }

    // The statistics display at the stage's right bottom corner (off at first).
    void showStats(bool on);
    StatsDisplay* stats() const { return stats_.get(); }

    // Pointer input in device pixels (id 0 is the mouse).
    void handleTouch(int id, TouchPhase phase, QPointF device);
    // Test helpers that go the whole touch path (hit test included), in stage coordinates:
    // a tap at a point, a tap on the middle of an object's bounds, a drag in steps.
    void tapAt(QPointF stagePoint);
    void tap(const DisplayObject& object);
    void drag(QPointF fromStage, QPointF toStage, int steps = 5);

private:
    void onFrame(double passedSeconds);
    QTransform stageToDeviceMatrix() const;
    QSize frameSize() const;
    void collectNewAreas();
    // The new areas of the objects noted from `from` on, leaving them noted.
    QRegion pendingAreas(std::size_t from) const;
    void paintInto(QImage& target, const QRegion& region);

    StagePtr stage_;
    DisplayObjectPtr root_;
    Juggler juggler_;
    QRectF viewport_;
    std::uint64_t frameListener_ = 0;
    QImage frame_;
    QRegion damage_;
    std::vector<std::weak_ptr<DisplayObject>> noted_; // changed since the last paint
    std::uint64_t paintCount_ = 0;
    int lastDraws_ = 0;
    std::function<void()> repaintHandler_;
    std::shared_ptr<StatsDisplay> stats_;
};

} // namespace kp
