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
    if (root_)
        stage_->addChildAt(root_, 0);
}

void Engine::setViewport(QRectF r)
{
    if (r != viewport_) {
        viewport_ = r;
        DisplayObject::markRenderChanged();
    }
}

QTransform Engine::stageToDeviceMatrix() const
{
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
    if (needsRepaint() && repaintHandler_)
        repaintHandler_();
}

void Engine::render(QPainter& p)
{
    paintedVersion_ = DisplayObject::renderVersion();
    ++paintCount_;
    const QTransform base = p.worldTransform();
    p.fillRect(viewport_, QColor::fromRgb(0xFF000000u | stage_->color()));
    p.save();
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
}

void Engine::tap(const DisplayObject& object)
{
    tapAt(object.getBounds(stage_.get()).center());
}

void Engine::drag(QPointF fromStage, QPointF toStage, int steps)
{
    steps = std::max(1, steps);
    handleTouch(0, TouchPhase::BEGAN, stageToDevice(fromStage));
    for (int i = 1; i <= steps; ++i)
        handleTouch(0, TouchPhase::MOVED, stageToDevice(fromStage + (toStage - fromStage) * (double(i) / steps)));
    handleTouch(0, TouchPhase::ENDED, stageToDevice(toStage));
}

} // namespace kp
