#pragma once
// The widget at the bottom of the native window that shows the display
// engine. It paints the engine's stage and turns mouse input into touches in
// device pixels (the window may be zoomed down to fit the desktop).
#include <QWidget>

namespace kp {

class Engine;

class Canvas : public QWidget {
    Q_OBJECT
public:
    Canvas(Engine& engine, QWidget* parent);

    void setZoom(double zoom);
    double zoom() const { return zoom_; }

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
    bool pressed_ = false;
};

} // namespace kp
