/*
 * Chooses at each call between the native window and a plain Qt fallback, both for the screen size
 * and for showing a widget; discard() works the same way for either.
 */
#include "extensions/overlay/OverlayHost.h"

#include "platform/native/NativeWindow.h"
#include "platform/runtime/Device.h"

#include <QWidget>

namespace kx {

QSize OverlayHost::deviceSize()
{
    if (auto* window = kp::NativeWindow::instance())
        return window->deviceSize();
    const auto& profile = kp::Device::current();
    return QSize(profile.resolutionX, profile.resolutionY);
}

QRectF OverlayHost::fullScreen() { return QRectF(QPointF(0, 0), QSizeF(deviceSize())); }

void OverlayHost::show(QWidget* widget, QRectF deviceRect)
{
    if (auto* window = kp::NativeWindow::instance()) {
        window->addOverlay(widget, deviceRect); // shows it on top
        return;
    }
    // Rounds outward to whole pixels: a span from 0.5 to 10.2 becomes 0 to 11.
    widget->setGeometry(deviceRect.toAlignedRect());
    widget->show();
}

void OverlayHost::discard(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    widget->deleteLater();
}

} // namespace kx
