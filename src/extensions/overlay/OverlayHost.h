#pragma once
// Where the native sides put their widgets: the native window's overlay when a
// window exists, else a top-level widget of the device's size (tools and tests
// without a window still get real widgets to inspect).
#include <QRectF>
#include <QSize>

class QWidget;

namespace kx {

class OverlayHost {
public:
    // The screen in device pixels.
    static QSize deviceSize();

    // Places and shows the widget; with a window, the window owns it from then on.
    static void show(QWidget* widget, QRectF deviceRect);

    // Hides the widget and schedules its deletion.
    static void discard(QWidget* widget);

    // The whole screen, for dialogs with a backdrop.
    static QRectF fullScreen();
};

} // namespace kx
