#pragma once
// The native stage: a window showing the device's screen (zoomed down to fit
// the desktop when needed) with the display engine's canvas at the bottom and
// native widgets above it. Overlay widgets are placed in device pixels:
//   auto* label = new QLabel("...");
//   window.addOverlay(label, QRectF(0, 1100, 720, 80));   // takes ownership
// Headless, the window is never shown on screen but behaves the same; the
// screen (engine plus overlays) is available as an image.
// Window focus and minimising activate and deactivate kp::Lifecycle; Escape
// is the back key (kp::Keys): one press, one back key, whichever of the
// window's widgets has the focus; releases and auto-repeats give none.
// An overlay that accepts backKeyEvent() (a native dialog) takes the press
// first while it shows, top-most first, and then the app hears nothing:
//   bool event(QEvent* e) override { if (e->type() == NativeWindow::backKeyEvent()) { e->accept(); close(); return true; } ... }
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QWidget>
#include <vector>

namespace kp {

class Canvas;
class Engine;
struct DeviceProfile;

class NativeWindow : public QWidget {
    Q_OBJECT
public:
    NativeWindow(Engine& engine, const DeviceProfile& profile, bool headless);
    ~NativeWindow() override;

    // The window made last, for the parts that add native widgets.
    static NativeWindow* instance();
    // The event a shown overlay gets at a back key press; accepted, the press is its own.
    static QEvent::Type backKeyEvent();

    bool isHeadless() const { return headless_; }
    QSize deviceSize() const { return device_; }
    double zoom() const { return zoom_; }
    // Shows the device at another zoom (the window fits the desktop's screen
    // at first; headless, 1): the window, the canvas and every overlay follow.
    void setZoom(double zoom);
    Engine& engine() { return engine_; }
    Canvas* canvas() const { return canvas_; }

    // Puts a widget above the canvas at a rectangle in device pixels, its
    // content drawn at the zoom; the window owns it from then on. Adding again
    // only moves it (and zooms what the widget changed meanwhile).
    void addOverlay(QWidget* widget, QRectF deviceRect);
    void placeOverlay(QWidget* widget, QRectF deviceRect);
    // Takes a widget out of the overlay; the caller owns it again.
    void removeOverlay(QWidget* widget);
    bool hasOverlay(const QWidget* widget) const;
    QRectF overlayRect(const QWidget* widget) const;

    // Device pixels <-> window pixels.
    QPointF deviceToWindow(QPointF device) const { return device * zoom_; }
    QPointF windowToDevice(QPointF window) const { return window / zoom_; }

    // The screen as the device would show it: engine and visible overlays.
    QImage screenshot();
    // The window as it shows after the next frame, in window pixels: what its
    // backing store holds once Qt has painted what it has marked, the canvas
    // from the engine's next frame painted on a copy (for a window never
    // shown, or on a window system, whose screen shows Qt's paints a little
    // later, a paint of its widgets as they are). The engine's frame is not
    // painted, nor are events run: the next frame goes as without it.
    QImage shownImage();
    // The window as a full repaint of the tree and of the overlays would show it.
    QImage repaintedImage();
    bool saveScreenshot(const QString& path);

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct Overlay {
        QPointer<QWidget> widget;
        QRectF rect;
    };
    void layoutOverlays();
    void composeOnGpu();
    bool overlayTakesBackKey();
    Overlay* find(const QWidget* w);
    const Overlay* find(const QWidget* w) const;

    Engine& engine_;
    bool headless_;
    QSize device_;
    double zoom_ = 1.0;
    Canvas* canvas_;
    std::vector<Overlay> overlays_;
};

} // namespace kp
