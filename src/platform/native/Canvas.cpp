#include "platform/native/Canvas.h"

#include "platform/display/Engine.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace kp {

Canvas::Canvas(Engine& engine, QWidget* parent) : QWidget(parent), engine_(engine)
{
    setMouseTracking(true); // hover
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void Canvas::setZoom(double zoom)
{
    zoom_ = zoom > 0 ? zoom : 1.0;
    zoomed_ = QImage();
    update();
}

QRegion Canvas::bandsOf(const QRegion& device) const
{
    // Whole rows: a smoothed pixel depends on where its row's run starts.
    QRegion bands;
    for (const QRect& r : device) {
        const int top = static_cast<int>(std::floor(r.top() * zoom_)) - 1;
        const int bottom = static_cast<int>(std::ceil((r.bottom() + 1) * zoom_)) + 1;
        bands += QRect(0, top, width(), bottom - top);
    }
    return bands & QRect(QPoint(0, 0), size());
}

QRegion Canvas::paintChanges()
{
    const QRegion painted = engine_.paintFrame();
    if (zoom_ == 1.0)
        return painted;
    const QImage& frame = engine_.frame();
    QRegion bands = bandsOf(painted);
    if (zoomed_.size() != size()) {
        zoomed_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        bands = QRect(QPoint(0, 0), size());
    }
    if (bands.isEmpty())
        return bands;
    QPainter p(&zoomed_);
    for (const QRect& band : bands)
        showFrame(p, frame, zoom_, band);
    p.end();
    return bands;
}

QImage Canvas::zoomedPicture(const QImage& device) const
{
    QImage img(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    showFrame(p, device, zoom_, QRect(QPoint(0, 0), size()));
    return img;
}

QImage Canvas::nextPicture(QRegion* changed)
{
    QRegion painted;
    const QImage frame = engine_.nextFrame(&painted);
    // What a paint has left unshown is shown with the next frame's changes.
    if (zoom_ == 1.0 || zoomed_.size() != size()) {
        if (changed)
            *changed = (zoom_ == 1.0 ? painted : QRegion(rect())) | unshown_;
        return zoomedPicture(frame);
    }
    const QRegion bands = bandsOf(painted);
    if (changed)
        *changed = bands | unshown_;
    QImage img = zoomed_.copy();
    QPainter p(&img);
    for (const QRect& band : bands)
        showFrame(p, frame, zoom_, band);
    return img;
}

void Canvas::refresh()
{
    unshown_ += paintChanges();
    if (!unshown_.isEmpty())
        update(unshown_);
}

void Canvas::showFrame(QPainter& p, const QImage& frame, double zoom, const QRegion& region)
{
    // A brush samples each window pixel from the frame on its own, so a pixel
    // comes out the same whichever area around it is repainted.
    QBrush brush(frame);
    brush.setTransform(QTransform::fromScale(zoom, zoom));
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, zoom != 1.0);
    const QRect inside = QRectF(0, 0, frame.width() * zoom, frame.height() * zoom).toAlignedRect();
    for (const QRect& r : region) {
        p.fillRect(r, Qt::black);
        p.fillRect(r & inside, brush);
    }
    p.restore();
}

void Canvas::paintEvent(QPaintEvent* e)
{
    // Whatever Qt asks for (an overlay moved, hid or repaints) comes from the
    // frame, brought up to date first. Qt drops updates asked for during a
    // paint, so what this paint of part of the window leaves unshown is asked
    // for once it is over.
    QPainter p(this);
    if (instead_) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : e->region())
            p.drawImage(r.topLeft(), *instead_, r);
        return;
    }
    unshown_ += paintChanges();
    if (zoom_ == 1.0) {
        showFrame(p, engine_.frame(), zoom_, e->region());
    } else {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : e->region())
            p.drawImage(r.topLeft(), zoomed_, r);
    }
    unshown_ -= e->region();
    if (!unshown_.isEmpty())
        QMetaObject::invokeMethod(this, [c = QPointer<Canvas>(this)] {
            if (c && !c->unshown_.isEmpty())
                c->update(c->unshown_);
        }, Qt::QueuedConnection);
}

void Canvas::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    engine_.handleTouch(0, TouchPhase::BEGAN, toDevice(e->position()));
}

void Canvas::mouseMoveEvent(QMouseEvent* e)
{
    engine_.handleTouch(0, pressed_ ? TouchPhase::MOVED : TouchPhase::HOVER, toDevice(e->position()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    engine_.handleTouch(0, TouchPhase::ENDED, toDevice(e->position()));
}

void Canvas::leaveEvent(QEvent*)
{
    if (!pressed_) // the pointer leaves whatever it hovered
        engine_.handleTouch(0, TouchPhase::HOVER, QPointF(-1, -1));
}

} // namespace kp
