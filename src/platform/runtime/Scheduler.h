#pragma once
// Owns all time in the process: the millisecond clock, one-shot and repeating
// timers and the frame ticks. In the app a Qt timer drives it in real time; in
// tests a manual clock does (advance), so timing is exact and instant.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QTimer;

namespace kp {

class Scheduler {
public:
    using Id = std::uint64_t;
    using Callback = std::function<void()>;
    using FrameCallback = std::function<void(double passedSeconds)>;

    static Scheduler& instance();

    // Milliseconds since the scheduler's start (app time, not wall time).
    std::int64_t now() const { return now_; }

    Id setTimeout(std::int64_t ms, Callback cb);
    Id setInterval(std::int64_t ms, Callback cb);
    void clear(Id id);
    bool isPending(Id id) const;

    // Frame ticks at frameRate() per second; listeners get the seconds since the last frame.
    Id addFrameListener(FrameCallback cb);
    void removeFrameListener(Id id);
    double frameRate() const { return frameRate_; }
    std::uint64_t frameCount() const { return frameCount_; }

    // Manual clock (tests): fires every due timer and frame in time order.
    void advance(std::int64_t ms);
    // Called after every advance() and every input a test sends (kp::Engine's
    // tap helpers): the steps a test takes, where its checks of the screen run.
    // Kept across reset().
    void setStepObserver(Callback cb) { stepObserver_ = std::move(cb); }
    void stepDone();

    // Real-time drive (the app): a Qt timer advances the clock by elapsed wall time.
    void startRealTime();
    void stopRealTime();
    bool isRealTime() const { return realTime_ != nullptr; }

    // Drops every timer and frame listener and restarts the clock at 0 (tests).
    void reset();

private:
    Scheduler() = default;
    struct Timer {
        std::int64_t due;
        std::int64_t interval; // 0 for one-shot
        Callback cb;
    };
    void fireFramesUpTo(std::int64_t t);
    std::int64_t nextFrameTime() const;

    std::int64_t now_ = 0;
    Id nextId_ = 1;
    std::map<Id, Timer> timers_;
    std::map<Id, FrameCallback> frames_;
    double frameRate_ = 60.0;
    std::uint64_t frameCount_ = 0; // frames fired since start
    std::int64_t lastFrameAt_ = 0;
    std::unique_ptr<QTimer, void (*)(QTimer*)> realTime_{nullptr, nullptr};
    std::int64_t wallBase_ = 0;
    std::int64_t clockBase_ = 0;
    Callback stepObserver_;
    bool inStep_ = false;
};

} // namespace kp
