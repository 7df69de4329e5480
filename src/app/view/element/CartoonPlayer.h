#pragma once
// Base of the full-screen cartoon players: a native widget over the screens
// with a black background, the picture turned by 90 degrees and the control bar
// that fades in and out. Its scene is in device pixels and the native window
// shows it at the window's zoom; taps and the knob's drag come as pointer
// events and are taken in the scene's device pixels.
#include <QGraphicsView>

#include <cstdint>
#include <functional>

class ControlBarMc;
class QGraphicsRectItem;

class CartoonPlayer : public QGraphicsView {
public:
    static constexpr int FADE_MS = 500;
    static constexpr double PICTURE_W = 720;
    static constexpr double PICTURE_H = 576;

    CartoonPlayer();
    ~CartoonPlayer() override;

    virtual void loadAndPlay(const std::string& url) = 0;
    virtual void unloadAndStop() = 0;

    ControlBarMc* bar() const { return bar_; }
    QGraphicsRectItem* background() const { return bg_; }
    bool isBarShown() const;
    bool isPaused() const { return _isPaused; }
    bool isInUse() const { return _inUse; }
    // w and h of the whole screen in device pixels.
    static double screenW();
    static double screenH();
    // Where the 720 x 576 picture goes: scale, x, y (turned by 90 degrees).
    static double pictureScale();
    static QPointF picturePos();

    // Pointer input in device pixels (the scene's coordinates).
    void pressAt(QPointF p);
    void moveTo(QPointF p);
    void releaseAt(QPointF p);

protected:
    // The bar's delay before it hides itself.
    virtual int hideDelay() const = 0;
    virtual void onPlay() = 0;
    virtual void onPause() = 0;
    virtual void onBack() = 0;
    virtual void onKnobPressed() = 0;
    virtual void onKnobMoved(double fraction) = 0;
    virtual void onKnobReleased() = 0;
    // Whether a tap on the background (and the picture) shows or hides the bar now.
    virtual bool tapsToggleBar() const;

    void build();
    void showBar();
    void hideBar();
    void scheduleHide();
    void cancelPending();
    void setPending(std::uint64_t id);
    // The back button's unload, on its own time-out: taps meanwhile schedule or
    // cancel the bar's hiding, never the close.
    void scheduleClose(int ms, std::function<void()> unload);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    bool _inUse = false;
    bool _isPaused = false;
    QGraphicsScene scene_;
    ControlBarMc* bar_ = nullptr;
    QGraphicsRectItem* bg_ = nullptr;

private:
    void fade(double from, double to, std::function<void()> done);
    QGraphicsItem* partAt(QPointF p) const;
    QPointF toScene(QPointF viewPos) const;
    std::uint64_t pending_ = 0;
    std::uint64_t close_ = 0;
    std::uint64_t fadeFrames_ = 0;
    bool dragging_ = false;
};
