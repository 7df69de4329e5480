#pragma once
// The widget at the bottom of the native window that shows the display
// engine. It shows the engine's frame (painted incrementally by the engine,
// so Qt's partial repaints under overlays cannot lose a change) and turns
// mouse input into touches in device pixels (the window may be zoomed down to
// fit the desktop).
#include <QImage>
#include <QRegion>
#include <QWidget>

namespace kp {

class Engine;

class Canvas : public QWidget {
    Q_OBJECT
public:
    Canvas(Engine& engine, QWidget* parent);

    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // Paints the engine's changes into its frame and asks Qt to show them.
    void refresh();
    // While set, paints show this picture (window pixels) instead of the
    // frame and leave the frame's bookkeeping alone (a full repaint to
    // compare with, or the next frame's picture).
    void showInstead(const QImage* picture) { instead_ = picture; }
    // A device-pixel picture as the canvas shows it, in window pixels.
    QImage zoomedPicture(const QImage& device) const;
    // The canvas as it shows after the engine's next frame, painted on a copy
    // (the engine's and the canvas's bookkeeping stay for that frame);
    // `changed` gets the window pixels that frame shows anew.
    QImage nextPicture(QRegion* changed = nullptr);
    // Draws `region` (window pixels) of a device-pixel frame shown at zoom.
    // Zoomed, a rectangle of whole rows gives the same pixels as the whole window.
    static void showFrame(QPainter& p, const QImage& frame, double zoom, const QRegion& region);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    QPointF toDevice(QPointF widgetPos) const { return widgetPos / zoom_; }
    Engine& engine_;
    double zoom_ = 1.0;
    // Paints the engine's changes into its frame (and zoomed_); the window pixels they cover.
    QRegion paintChanges();
    // The window rows a change of these device pixels repaints, zoomed.
    QRegion bandsOf(const QRegion& device) const;
    QImage zoomed_; // the frame at the window's size, when zoomed
    const QImage* instead_ = nullptr;
    QRegion unshown_; // window pixels changed in the frame that no paint has shown yet
    bool pressed_ = false;
};

} // namespace kp
