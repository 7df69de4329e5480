/*
 * Turns scheduler frames into time for the stage and juggler, and repaints only the pixels that
 * changed. A change goes through noteChange(), which adds the object's old pixels to damage_ at
 * once and queues the object in noted_; its new pixels are measured when damage is asked for or a
 * paint begins. paintFrame() drains both into frame_, while nextFrame() runs the same passes on a
 * copy and leaves the queue in place. Both reach render() through paintInto(), and renderToImage()
 * calls it directly. Touches run the other way, from device pixels to stage coordinates.
 */
#include "platform/display/Engine.h"

#include "platform/display/Painter.h"
#include "platform/display/StatsDisplay.h"
#include "platform/runtime/Scheduler.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kp {

namespace {
Engine*& currentEngine()
{
    static Engine* e = nullptr;
    return e;
}
} // namespace

Engine::Engine(int stageWidth, int stageHeight)
    : stage_(std::make_shared<Stage>(stageWidth, stageHeight)), viewport_(0, 0, stageWidth, stageHeight)
{
    stage_->engine_ = this;
    makeCurrent();
}

Engine::~Engine()
{
    stop();
    // Objects and the stage may be held elsewhere and live on, so their pointers back here are
    // cleared.
    for (auto& ref : noted_)
        if (auto object = ref.lock(); object && object->changeNotedBy_ == this)
            object->changeNotedBy_ = nullptr;
    stage_->engine_ = nullptr;
    if (currentEngine() == this)
        currentEngine() = nullptr;
}

Engine* Engine::current() { return currentEngine(); }
void Engine::makeCurrent() { currentEngine() = this; }

void Engine::setRoot(DisplayObjectPtr root)
{
    if (root_ == root)
        return;
    if (root_)
        root_->removeFromParent();
    root_ = std::move(root);
    // Index 0 puts the root beneath anything else on the stage, such as the statistics.
    if (root_)
        stage_->addChildAt(root_, 0);
}

void Engine::setViewport(QRectF r)
{
    if (r != viewport_) {
        viewport_ = r;
        invalidate();
    }
}

QTransform Engine::stageToDeviceMatrix() const
{
    // A stage of 720 x 1280 in a viewport of 360 x 640 at (100, 0) gives scale 0.5, so stage (720,
    // 1280) lands on device (460, 640). A stage side of 0 uses scale 1 instead of dividing by
    // zero.
    double sx = stage_->stageWidth() > 0 ? viewport_.width() / stage_->stageWidth() : 1.0;
    double sy = stage_->stageHeight() > 0 ? viewport_.height() / stage_->stageHeight() : 1.0;
    return QTransform(sx, 0, 0, sy, viewport_.x(), viewport_.y());
}

QPointF Engine::deviceToStage(QPointF device) const { return stageToDeviceMatrix().inverted().map(device); }
QPointF Engine::stageToDevice(QPointF stage) const { return stageToDeviceMatrix().map(stage); }

void Engine::start()
{
    if (frameListener_)
        return;
    frameListener_ = Scheduler::instance().addFrameListener([this](double passed) { onFrame(passed); });
}

void Engine::stop()
{
    if (!frameListener_)
        return;
    Scheduler::instance().removeFrameListener(frameListener_);
    frameListener_ = 0;
}

void Engine::showStats(bool on)
{
    if (on == (stats_ != nullptr))
        return;
    if (on) {
        stats_ = std::make_shared<StatsDisplay>(*this);
        stage_->addChild(stats_);
    } else {
        stats_->removeFromParent();
        stats_.reset();
    }
}

double Engine::frameRate() const { return Scheduler::instance().frameRate(); }

void Engine::advanceTime(double seconds)
{
    makeCurrent();
    stage_->broadcastEventWith(Event::ENTER_FRAME, seconds);
    juggler_.advanceTime(seconds);
}

void Engine::onFrame(double passedSeconds)
{
    advanceTime(passedSeconds);
    // Only requests a paint; the changes stay pending until paintFrame().
    if (needsRepaint() && repaintHandler_)
        repaintHandler_();
}

// An area from x 10.2 to 30.7 covers pixels 10 to 30, and 9 to 31 with the margin. The negated
// test also turns NaN sizes away.
QRect Engine::devicePixels(const QRectF& area)
{
    if (!(area.width() > 0 && area.height() > 0))
        return {};
    // Smoothed images and antialiased edges reach into the next pixel.
    return area.toAlignedRect().adjusted(-1, -1, 1, 1);
}

QSize Engine::frameSize() const
{
    return QSize(static_cast<int>(std::ceil(viewport_.right())), static_cast<int>(std::ceil(viewport_.bottom())));
}

void Engine::invalidate(const QRect& device)
{
    // An empty rectangle means the whole frame, not nothing.
    damage_ += device.isEmpty() ? QRect(QPoint(0, 0), frameSize()) : device;
}

void Engine::noteChange(DisplayObject& object)
{
    if (&object == stage_.get()) { // its colour or size: the whole screen
        invalidate();
        return;
    }
    damage_ += object.shown_; // as the screen shows it now
    std::weak_ptr<DisplayObject> ref = object.weak_from_this();
    if (ref.expired()) { // not shared: cannot be looked at later
        invalidate();
        return;
    }
    object.changeNotedBy_ = this;
    noted_.push_back(std::move(ref));
}

void Engine::collectNewAreas()
{
    const QTransform toDevice = stageToDeviceMatrix();
    // Measuring may lay controls out, which notes more changes: index, not iterators.
    for (std::size_t i = 0; i < noted_.size(); ++i) {
        auto object = noted_[i].lock();
        if (!object || object->changeNotedBy_ != this)
            continue;
        // Cleared before measuring, so that a change noted during the measuring sets it again and
        // its new entry is not skipped. It also makes the loop pass over later duplicates of this
        // object.
        object->changeNotedBy_ = nullptr;
        if (object->stage() == stage_.get())
            damage_ += devicePixels(object->drawnArea(object->getTransformationMatrix(nullptr) * toDevice, false));
    }
    noted_.clear();
}

QRegion Engine::damage()
{
    collectNewAreas();
    return damage_ & QRect(QPoint(0, 0), frameSize());
}

QRegion Engine::paintFrame()
{
    const QSize size = frameSize();
    if (frame_.size() != size) {
        frame_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        frame_.fill(Qt::black);
        invalidate();
    }
    QRegion painted;
    // Painting lays out controls that were waiting, which changes the tree
    // again: repaint what that changed until it settles.
    for (int pass = 0; pass < 4; ++pass) {
        collectNewAreas();
        const QRegion region = damage_ & QRect(QPoint(0, 0), size);
        // Emptied before painting, so that what painting changes is left for the next pass.
        // Whatever is still pending after the fourth waits for the next call.
        damage_ = QRegion();
        if (region.isEmpty())
            break;
        paintInto(frame_, region);
        // Where everything lies now, for the next change to know what it uncovers.
        stage_->drawnArea(stage_->transformationMatrix() * stageToDeviceMatrix(), true);
        painted += region;
    }
    if (!painted.isEmpty())
        ++paintCount_;
    return painted;
}

QRegion Engine::pendingAreas(std::size_t from) const
{
    const QTransform toDevice = stageToDeviceMatrix();
    QRegion areas;
    std::vector<const DisplayObject*> seen;
    for (std::size_t i = from; i < noted_.size(); ++i) {
        auto object = noted_[i].lock();
        // The marks must stay for the real paint, so duplicates are found through seen instead.
        if (!object || object->changeNotedBy_ != this || object->stage() != stage_.get() ||
            std::find(seen.begin(), seen.end(), object.get()) != seen.end())
            continue;
        seen.push_back(object.get());
        areas += devicePixels(object->drawnArea(object->getTransformationMatrix(nullptr) * toDevice, false));
    }
    return areas;
}

QImage Engine::nextFrame(QRegion* painted)
{
    // paintFrame()'s passes on a copy: each pass repaints what was pending
    // before it, then what its own painting changed (noted meanwhile, kept
    // for the real paint).
    const QSize size = frameSize();
    QImage next = frame_.size() == size ? frame_.copy() : QImage(size, QImage::Format_ARGB32_Premultiplied);
    QRegion pending = damage_;
    if (frame_.size() != size) {
        next.fill(Qt::black);
        pending = QRect(QPoint(0, 0), size);
    }
    QRegion all;
    std::size_t from = 0;
    for (int pass = 0; pass < 4; ++pass) {
        const QRegion region = (pending | pendingAreas(from)) & QRect(QPoint(0, 0), size);
        // Taken before painting, so that the next pass measures only what this one's painting
        // notes.
        from = noted_.size();
        if (region.isEmpty())
            break;
        // damage_ is emptied for a moment to catch what painting adds; then both parts are put
        // back, so paintFrame() still finds them.
        const QRegion before = damage_;
        damage_ = QRegion();
        paintInto(next, region);
        pending = damage_;
        damage_ = before | pending;
        all += region;
    }
    if (painted)
        *painted = all;
    return next;
}

void Engine::paintInto(QImage& target, const QRegion& region)
{
    QPainter p(&target);
    // Pixels outside the region keep what they had; the fill below covers the bounding box but is
    // cut to the region.
    p.setClipRegion(region);
    p.fillRect(region.boundingRect(), Qt::black);
    render(p);
    p.end();
}

void Engine::render(QPainter& p)
{
    const QTransform base = p.worldTransform();
    // Full alpha is forced on, so the stage colour is painted opaque.
    p.fillRect(viewport_, QColor::fromRgb(0xFF000000u | stage_->color()));
    p.save();
    // Intersect, because replacing would drop the clip region set by paintInto().
    p.setClipRect(viewport_, Qt::IntersectClip);
    Painter painter(p);
    painter.drawTree(*stage_, stageToDeviceMatrix() * base);
    p.restore();
    lastDraws_ = painter.drawCount();
}

QImage Engine::renderToImage(QSize size)
{
    if (size.isEmpty())
        size = QSize(static_cast<int>(std::ceil(viewport_.right())), static_cast<int>(std::ceil(viewport_.bottom())));
    // Draws the whole tree afresh, without using frame_ or clearing damage_.
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    render(p);
    p.end();
    return img;
}

void Engine::handleTouch(int id, TouchPhase phase, QPointF device)
{
    makeCurrent();
    stage_->processTouch(id, phase, deviceToStage(device));
}

void Engine::tapAt(QPointF stagePoint)
{
    const QPointF device = stageToDevice(stagePoint);
    handleTouch(0, TouchPhase::BEGAN, device);
    handleTouch(0, TouchPhase::ENDED, device);
    Scheduler::instance().stepDone();
}

void Engine::tap(const DisplayObject& object)
{
    // Aims at a point, not at the object: something covering its middle may take the tap.
    tapAt(object.getBounds(stage_.get()).center());
}

void Engine::drag(QPointF fromStage, QPointF toStage, int steps)
{
    steps = std::max(1, steps);
    handleTouch(0, TouchPhase::BEGAN, stageToDevice(fromStage));
    // The last move lands on the end point: 5 steps from x 0 to 100 move to 20, 40, 60, 80 and
    // 100.
    for (int i = 1; i <= steps; ++i)
        handleTouch(0, TouchPhase::MOVED, stageToDevice(fromStage + (toStage - fromStage) * (double(i) / steps)));
    handleTouch(0, TouchPhase::ENDED, stageToDevice(toStage));
    Scheduler::instance().stepDone();
}

} // namespace kp
