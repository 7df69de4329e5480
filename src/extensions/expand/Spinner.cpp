#include "extensions/expand/Spinner.h"

#include <QPainter>
#include <cmath>
#include <QPen>

namespace kx {

Spinner::Spinner(QWidget* parent) : QWidget(parent) { setFixedSize(72, 72); }

Spinner::~Spinner() { kp::Scheduler::instance().removeFrameListener(frames_); }

void Spinner::showEvent(QShowEvent*)
{
    if (frames_)
        return;
    frames_ = kp::Scheduler::instance().addFrameListener([this](double seconds) {
        angle_ = std::fmod(angle_ + seconds * 360.0, 360.0);
        update();
    });
}

void Spinner::hideEvent(QHideEvent*)
{
    kp::Scheduler::instance().removeFrameListener(frames_);
    frames_ = 0;
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn for a side of 72, at whatever side the window's zoom gives it.
    const double k = width() / 72.0;
    QPen pen(Qt::white, 7 * k, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QRectF r = QRectF(rect()).adjusted(6 * k, 6 * k, -6 * k, -6 * k);
    // Qt counts arcs in sixteenths of a degree.
    p.drawArc(r, static_cast<int>(-angle_ * 16), 270 * 16);
}

} // namespace kx
