/*
 * Keeps a millisecond clock and fires timers and frame ticks in time order, setting the clock to
 * each event's own time before its callbacks run. advance does all the firing; the real-time drive
 * merely calls it with the wall time that has passed. Timers and frame listeners share one id
 * counter.
 */
#include "platform/runtime/Scheduler.h"

#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <vector>

namespace kp {

namespace {
QElapsedTimer& wallClock()
{
    static QElapsedTimer t;
    if (!t.isValid())
        t.start();
    return t;
}
} // namespace

Scheduler& Scheduler::instance()
{
    static Scheduler s;
    return s;
}

Scheduler::Id Scheduler::setTimeout(std::int64_t ms, Callback cb)
{
    Id id = nextId_++;
    // A negative delay counts as 0: the timer is due at once and fires in the next advance, even
    // advance(0), or later in the one now running.
    timers_[id] = Timer{now_ + std::max<std::int64_t>(0, ms), 0, std::move(cb)};
    return id;
}

Scheduler::Id Scheduler::setInterval(std::int64_t ms, Callback cb)
{
    Id id = nextId_++;
    // At least 1 ms, because an interval of 0 marks a one-shot timer.
    std::int64_t iv = std::max<std::int64_t>(1, ms);
    timers_[id] = Timer{now_ + iv, iv, std::move(cb)};
    return id;
}

void Scheduler::clear(Id id) { timers_.erase(id); }

bool Scheduler::isPending(Id id) const { return timers_.count(id) != 0; }

Scheduler::Id Scheduler::addFrameListener(FrameCallback cb)
{
    Id id = nextId_++;
    frames_[id] = std::move(cb);
    return id;
}

void Scheduler::removeFrameListener(Id id) { frames_.erase(id); }

// Frame n falls at floor(n * 1000 / rate) ms, so any 1000 ms holds exactly `rate` frames.
std::int64_t Scheduler::nextFrameTime() const
{
    // At 60 per second frames fall at 16, 33 and 50 ms; working from the count keeps rounding
    // errors from adding up.
    return static_cast<std::int64_t>(std::floor((frameCount_ + 1) * 1000.0 / frameRate_));
}

void Scheduler::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    // Each pass fires one event and searches again, so timers that a callback adds or clears count
    // within the same call.
    for (;;) {
        // Earliest due timer (ties by creation order).
        Id best = 0;
        std::int64_t bestDue = 0;
        for (auto& [id, t] : timers_) {
            // Ids start at 1, so 0 means none found.
            if (t.due <= target && (best == 0 || t.due < bestDue)) {
                best = id;
                bestDue = t.due;
            }
        }
        std::int64_t frameAt = nextFrameTime();
        // On a tie the frame goes before the timer.
        bool frameFirst = frameAt <= target && (best == 0 || frameAt <= bestDue);
        if (frameFirst) {
            now_ = frameAt;
            ++frameCount_;
            double passed = (frameAt - lastFrameAt_) / 1000.0;
            lastFrameAt_ = frameAt;
            // Works from a copy of the ids: a listener removed during the tick is skipped, one
            // added waits for the next frame.
            std::vector<Id> ids;
            ids.reserve(frames_.size());
            for (auto& [id, _] : frames_)
                ids.push_back(id);
            for (Id id : ids) {
                auto it = frames_.find(id);
                if (it == frames_.end())
                    continue;
                FrameCallback cb = it->second; // listener may remove itself
                cb(passed);
            }
            continue;
        }
        if (best == 0)
            break;
        now_ = bestDue;
        auto it = timers_.find(best);
        Callback cb = it->second.cb;
        // Settled before the call, so the callback may clear its own id. The next due time counts
        // from the last one: due at 100 with interval 30 gives 130.
        if (it->second.interval > 0)
            it->second.due += it->second.interval;
        else
            timers_.erase(it);
        cb();
    }
    now_ = target;
    stepDone();
}

void Scheduler::stepDone()
{
    // An observer that calls advance arrives here again; inStep_ stops the recursion.
    if (!stepObserver_ || inStep_)
        return;
    inStep_ = true;
    Callback observer = stepObserver_;
    observer();
    inStep_ = false;
}

void Scheduler::startRealTime()
{
    if (realTime_)
        return;
    realTime_ = std::unique_ptr<QTimer, void (*)(QTimer*)>(new QTimer, [](QTimer* t) { delete t; });
    realTime_->setTimerType(Qt::PreciseTimer);
    realTime_->setInterval(4);
    wallBase_ = wallClock().elapsed();
    clockBase_ = now_;
    QObject::connect(realTime_.get(), &QTimer::timeout, [this] {
        // Measured from the start of the drive, so a late tick is made up for: bases 1000 and 200
        // with 212 elapsed give 1012.
        std::int64_t wanted = clockBase_ + (wallClock().elapsed() - wallBase_);
        if (wanted > now_)
            advance(wanted - now_);
    });
    realTime_->start();
}

void Scheduler::stopRealTime() { realTime_.reset(); }

void Scheduler::reset()
{
    stopRealTime();
    timers_.clear();
    frames_.clear();
    // nextId_ runs on, so an id kept from before the reset cannot match a new timer.
    now_ = 0;
    frameCount_ = 0;
    lastFrameAt_ = 0;
}

} // namespace kp
