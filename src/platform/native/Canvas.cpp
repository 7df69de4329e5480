#include "platform/native/Canvas.h"

#include "platform/display/Engine.h"

#include <QMouseEvent>
#include <QPainter>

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
    update();
}

void Canvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    p.scale(zoom_, zoom_);
    engine_.render(p);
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
