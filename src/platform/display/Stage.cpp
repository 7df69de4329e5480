/*
 * Keeps one touch per pointer id and turns raw pointer input into touch events. processTouch()
 * updates the pointer's touch, marks the other pressed ones stationary, dispatches one list of
 * touches to the targets concerned and then drops ended touches. A target is chosen while hovering
 * and at the press, and a pressed touch keeps it as it moves. The last release is remembered so
 * that the next press can count as a repeated tap.
 */
#include "platform/display/Stage.h"

#include "platform/display/TouchEvent.h"
#include "platform/runtime/Scheduler.h"

#include <QLineF>
#include <algorithm>

namespace kp {

namespace {
constexpr double kMultiTapTime = 0.3;     // seconds between taps of a double tap
constexpr double kMultiTapDistance = 25.0; // stage pixels
} // namespace

Stage::Stage(int width, int height, std::uint32_t color) : width_(width), height_(height), color_(color & 0xFFFFFF) {}

void Stage::setStageSize(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    markChanged();
    // Sent after the new size is stored, so that listeners read it from the stage.
    dispatchEventWith(Event::RESIZE);
}

void Stage::setColor(std::uint32_t c)
{
    c &= 0xFFFFFF;
    if (c != color_) {
        color_ = c;
        markChanged();
    }
}

DisplayObject* Stage::hitTest(QPointF p, bool forTouch)
{
    if (forTouch && (!visible() || !touchable()))
        return nullptr;
    // The right and bottom edges are outside: on a width of 720, x = 719.5 can hit and 720 cannot.
    if (p.x() < 0 || p.y() < 0 || p.x() >= width_ || p.y() >= height_)
        return nullptr;
    DisplayObject* hit = DisplayObjectContainer::hitTest(p, forTouch);
    return hit ? hit : this;
}

std::shared_ptr<DisplayObject> Stage::targetAt(QPointF position)
{
    DisplayObject* hit = hitTest(position, true);
    // A point outside the stage still gets a target, the stage itself.
    if (!hit)
        return weak_from_this().lock();
    auto shared = hit->weak_from_this().lock();
    return shared ? shared : weak_from_this().lock();
}

void Stage::processTouch(int id, TouchPhase phase, QPointF position)
{
    const double now = Scheduler::instance().now() / 1000.0;
    auto it = touches_.find(id);
    if (!multitouch_ && phase == TouchPhase::BEGAN) {
        for (auto& [otherId, t] : touches_)
            if (otherId != id && t.phase() != TouchPhase::HOVER)
                return; // one finger at a time
    }
    // Drops later input of a finger whose press was refused above, as it has no entry in touches_.
    if (!multitouch_ && it == touches_.end() && phase != TouchPhase::BEGAN && phase != TouchPhase::HOVER)
        return;
    std::vector<std::shared_ptr<DisplayObject>> extra;
    switch (phase) {
    case TouchPhase::HOVER: {
        auto target = targetAt(position);
        if (it == touches_.end()) {
            touches_.emplace(id, Touch(id, position, TouchPhase::HOVER, target, now));
        } else {
            if (it->second.phase() != TouchPhase::HOVER)
                return; // a pressed pointer moves, it does not hover
            // The object the pointer leaves hears of it too (its touch is gone).
            auto old = it->second.targetPtr();
            if (old && old != target)
                extra.push_back(old);
            it->second.moveTo(position, now);
            it->second.setTarget(target);
        }
        break;
    }
    case TouchPhase::BEGAN: {
        auto target = targetAt(position);
        Touch t(id, position, TouchPhase::BEGAN, target, now);
        // The time runs from the last release to this press: released at 10.0 s and pressed at
        // 10.2 s within 25 pixels counts one tap more, so a third quick press gives 3.
        if (lastTapTime_ >= 0 && now - lastTapTime_ <= kMultiTapTime &&
            QLineF(lastTapAt_, position).length() <= kMultiTapDistance)
            t.setTapCount(lastTapCount_ + 1);
        else
            t.setTapCount(1);
        if (it != touches_.end()) {
            auto old = it->second.targetPtr(); // the hover target
            if (old && old != target)
                extra.push_back(old);
            // emplace() does not overwrite an existing key, so the old entry has to go first.
            touches_.erase(it);
        }
        touches_.emplace(id, t);
        break;
    }
    case TouchPhase::MOVED:
    case TouchPhase::STATIONARY:
        if (it == touches_.end() || it->second.phase() == TouchPhase::HOVER)
            return;
        if (it->second.global() == position && phase == TouchPhase::MOVED)
            return; // nothing moved
        it->second.moveTo(position, now);
        it->second.setPhase(phase);
        break;
    case TouchPhase::ENDED:
        if (it == touches_.end() || it->second.phase() == TouchPhase::HOVER)
            return;
        it->second.moveTo(position, now);
        it->second.setPhase(TouchPhase::ENDED);
        lastTapAt_ = position;
        lastTapTime_ = now;
        lastTapCount_ = it->second.tapCount();
        break;
    }
    // Every other touch did not change in this event.
    for (auto& [otherId, t] : touches_)
        if (otherId != id && t.phase() != TouchPhase::HOVER)
            t.setPhase(TouchPhase::STATIONARY);
    dispatchTouches(extra);
    // Ended touches go only after the dispatch, so that listeners still see them. The loop starts
    // from begin() because a listener may have changed touches_, for example through
    // cancelTouches().
    for (auto i = touches_.begin(); i != touches_.end();) {
        if (i->second.phase() == TouchPhase::ENDED)
            i = touches_.erase(i);
        else
            ++i;
    }
}

void Stage::dispatchTouches(const std::vector<std::shared_ptr<DisplayObject>>& extraTargets)
{
    // Copies of the touches and shared pointers to the targets keep the loops below independent of
    // what listeners do to touches_.
    std::vector<Touch> list;
    std::vector<std::shared_ptr<DisplayObject>> targets;
    for (auto& [id, t] : touches_) {
        list.push_back(t);
        if (auto target = t.targetPtr(); target && std::find(targets.begin(), targets.end(), target) == targets.end())
            targets.push_back(target);
    }
    for (auto& e : extraTargets)
        if (std::find(targets.begin(), targets.end(), e) == targets.end())
            targets.push_back(e);
    for (auto& target : targets) {
        TouchEvent event(list);
        target->dispatchEvent(event);
    }
}

} // namespace kp
