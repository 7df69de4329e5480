#pragma once
// What the record and sound buttons share: the idle disc "circle-dark" and the
// active disc "circle-main" (2r by 2r, the only parts that take touches), the
// holder of the shared ring frames at (5.5, 5.5), the frame-counted ring and the
// per-frame updates while it runs.
#include "app/view/element/RingTiming.h"
#include "platform/display/Sprite.h"

#include <memory>

namespace kp {
class Event;
class Image;
}

class CircleButton : public kp::Sprite {
public:
    static constexpr double RING_OFFSET = 5.5;

    explicit CircleButton(double r);
    ~CircleButton() override;

    double r() const { return r_; }
    double progress() const { return ring_.progress; }
    double step() const { return ring_.step; }
    double time() const { return ring_.time; }
    bool isRunning() const { return running_; }

    kp::Image* idleDisc() const { return idle_.get(); }
    kp::Image* activeDisc() const { return active_.get(); }
    kp::Sprite* ringHolder() const { return ringHolder_.get(); }
    // The shared ring frame shown now, -1 for none.
    int shownFrame() const;

    void dispose() override;

protected:
    virtual void onFrame() = 0;
    void startFrames();
    void stopFrames();
    void setActive(bool active);
    // Shows the ring frame of the progress, then grows it; true when it has ended.
    bool advanceRing();
    void clearRing();
    // A part of the button's own, centred (dx to the right).
    std::shared_ptr<kp::Image> addCentred(std::shared_ptr<kp::Image> image, double dx = 0);
    static void showOnly(kp::Sprite& holder, const std::shared_ptr<kp::Image>& frame);
    static void freeParts(std::initializer_list<std::shared_ptr<kp::Image>*> parts);

    RingTiming ring_;

private:
    double r_;
    bool running_ = false;
    std::shared_ptr<kp::Image> idle_, active_;
    std::shared_ptr<kp::Sprite> ringHolder_;
};
