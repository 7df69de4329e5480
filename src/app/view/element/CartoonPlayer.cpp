/*
 * Handles the control bar over a playing cartoon: its fading, its delayed hiding and the mouse
 * input on it. Press, move and release are mapped to scene points and end in the on... handlers or
 * in showing and hiding the bar. Three ids hold the running fade, the pending hide and the pending
 * close, each replaced when a new one starts.
 */
#include "app/view/element/CartoonPlayer.h"

#include "app/mobile/framework/Framework.h"
#include "app/view/element/ControlBarMc.h"
#include "platform/runtime/Scheduler.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>

#include <algorithm>

CartoonPlayer::CartoonPlayer()
{
    setScene(&scene_);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture changes every frame anyway; painting the whole view also
    // keeps a smoothed pixmap moved at a fractional zoom from leaving its
    // old edge pixels outside the area Qt would repaint.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    build();
}

// All three callbacks use this object, so none may remain with the scheduler after it is gone.
CartoonPlayer::~CartoonPlayer()
{
    cancelPending();
    if (close_)
        kp::Scheduler::instance().clear(close_);
    if (fadeFrames_)
        kp::Scheduler::instance().removeFrameListener(fadeFrames_);
}

double CartoonPlayer::screenW()
{
    return Framework::enabledWidth;
}

double CartoonPlayer::screenH()
{
    return Framework::enabledHeight + Framework::statusBarHeight;
}

// The picture's width is measured against the screen's height, as it lies on its side. The smaller
// ratio makes it fit both ways.
double CartoonPlayer::pictureScale()
{
    return std::min(screenH() / PICTURE_W, screenW() / PICTURE_H);
}

// The origin is at the right edge, and the height left over is split evenly above and below.
QPointF CartoonPlayer::picturePos()
{
    return {screenW(), (screenH() - PICTURE_W * pictureScale()) / 2};
}

// The bar is above the background, with a level free between them. The background starts hidden,
// and until it is made visible tapsToggleBar() is false and taps do not bring up the bar.
void CartoonPlayer::build()
{
    const double w = screenW(), h = screenH();
    scene_.setSceneRect(0, 0, w, h);
    bg_ = scene_.addRect(0, 0, w, h, Qt::NoPen, Qt::black);
    bg_->setZValue(0);
    bg_->setVisible(false);
    bar_ = new ControlBarMc();
    bar_->setPos(w / 2, h / 2);
    bar_->setScale(Framework::scale);
    bar_->setZValue(2);
    bar_->setVisible(false);
    scene_.addItem(bar_);
    setSceneRect(0, 0, w, h);
}

bool CartoonPlayer::tapsToggleBar() const
{
    return bg_->isVisible();
}

bool CartoonPlayer::isBarShown() const
{
    return bar_->isVisible();
}

// Progress follows the clock, so late frames do not lengthen the fade: halfway from 0.6 to 0 the
// opacity is 0.3. A new fade drops the running one together with its done callback, so showing the
// bar during a hide keeps it from being hidden at the end.
void CartoonPlayer::fade(double from, double to, std::function<void()> done)
{
    auto& clock = kp::Scheduler::instance();
    if (fadeFrames_)
        clock.removeFrameListener(fadeFrames_);
    bar_->setOpacity(from);
    const std::int64_t start = clock.now();
    fadeFrames_ = clock.addFrameListener([this, from, to, start, done = std::move(done)](double) {
        const double t = std::min(1.0, double(kp::Scheduler::instance().now() - start) / FADE_MS);
        bar_->setOpacity(from + (to - from) * t);
        if (t < 1.0)
            return;
        kp::Scheduler::instance().removeFrameListener(fadeFrames_);
        fadeFrames_ = 0;
        if (done)
            done();
    });
}

void CartoonPlayer::showBar()
{
    bar_->setVisible(true);
    fade(0, 1, nullptr);
}

// The bar stays while the knob is held or play is paused. Fading starts at the present opacity, so
// a hide during a fade-in does not jump.
void CartoonPlayer::hideBar()
{
    if (_inUse || _isPaused)
        return;
    fade(bar_->opacity(), 0, [this] {
        bar_->setVisible(false);
        bar_->setOpacity(1);
    });
}

void CartoonPlayer::cancelPending()
{
    if (pending_)
        kp::Scheduler::instance().clear(pending_);
    pending_ = 0;
}

void CartoonPlayer::setPending(std::uint64_t id)
{
    cancelPending();
    pending_ = id;
}

// The close has its own id because taps cancel the pending hide and must not cancel the close too.
// A second call replaces the first, whose unload then never runs.
void CartoonPlayer::scheduleClose(int ms, std::function<void()> unload)
{
    auto& clock = kp::Scheduler::instance();
    if (close_)
        clock.clear(close_);
    close_ = clock.setTimeout(ms, [this, unload = std::move(unload)] {
        close_ = 0;
        cancelPending(); // a hide scheduled meanwhile has nothing left to hide
        unload();
    });
}

void CartoonPlayer::scheduleHide()
{
    setPending(kp::Scheduler::instance().setTimeout(hideDelay(), [this] {
        pending_ = 0;
        hideBar();
    }));
}

// The order decides where parts overlap: the knob comes first. While the bar fades out it is still
// visible, so its parts still take taps.
QGraphicsItem* CartoonPlayer::partAt(QPointF p) const
{
    if (!bar_->isVisible() || bar_->scene() != &scene_)
        return nullptr; // a bar not (yet) in the player takes no taps
    for (QGraphicsItem* part : {static_cast<QGraphicsItem*>(bar_->dragMc), static_cast<QGraphicsItem*>(bar_->backMc),
                                static_cast<QGraphicsItem*>(bar_->pauseMc), static_cast<QGraphicsItem*>(bar_->playMc)})
        if (part->isVisible() && part->sceneBoundingRect().contains(p))
            return part;
    return nullptr;
}

void CartoonPlayer::pressAt(QPointF p)
{
    if (partAt(p) == bar_->dragMc) {
        dragging_ = true;
        _inUse = true;
        onKnobPressed();
    }
}

void CartoonPlayer::moveTo(QPointF p)
{
    if (!dragging_)
        return;
    bar_->setKnobY(bar_->mapFromScene(p).y());
    // The fraction comes from the knob position the bar reports, not from the mouse point.
    onKnobMoved(ControlBarMc::fractionAt(bar_->knobY()));
}

void CartoonPlayer::releaseAt(QPointF p)
{
    // The end of a drag counts as such wherever it lands, so it never also presses a button. It
    // lifts the pause too, which lets hideBar() work again.
    if (dragging_) {
        dragging_ = false;
        _inUse = false;
        _isPaused = false;
        onKnobReleased();
        return;
    }
    QGraphicsItem* part = partAt(p);
    if (part == bar_->backMc)
        onBack();
    else if (part == bar_->pauseMc)
        onPause();
    else if (part == bar_->playMc)
        onPlay();
    else if (tapsToggleBar()) {
        // The background (and the picture over it) toggles the bar.
        if (bar_->isVisible()) {
            // The timed hide is no longer needed. If play is paused, hideBar() does nothing and
            // the bar stays without a timer.
            cancelPending();
            hideBar();
        } else {
            showBar();
            scheduleHide();
        }
    }
}

QPointF CartoonPlayer::toScene(QPointF viewPos) const
{
    // The view shows its scene at the window's zoom; the scene is in device pixels.
    return viewportTransform().inverted().map(viewPos);
}

// The base class is not called, so the scene's items get no press of their own; pressAt() alone
// decides what was hit.
void CartoonPlayer::mousePressEvent(QMouseEvent* e)
{
    pressAt(toScene(e->position()));
}

void CartoonPlayer::mouseMoveEvent(QMouseEvent* e)
{
    moveTo(toScene(e->position()));
}

void CartoonPlayer::mouseReleaseEvent(QMouseEvent* e)
{
    releaseAt(toScene(e->position()));
}
