/*
 * Swaps one registered child for another and leaves the motion to an optional callback. Showing
 * and clearing both lead to startChange, which adds the new screen and runs the transition or
 * completes at once; finishChange then removes the old screen and carries out a request queued
 * meanwhile. transitioning_ keeps changes from overlapping.
 */
#include "platform/controls/ScreenNavigator.h"

#include "platform/controls/ControlEvents.h"
#include "platform/display/Stage.h"

#include <stdexcept>

namespace kp {

ScreenNavigator::ScreenNavigator()
{
    // Without an explicit size the stage's is used, so draw() has to run again once there is a
    // stage.
    addEventListener(Event::ADDED_TO_STAGE, this, [this](Event&) { invalidate(); });
}

void ScreenNavigator::addScreen(const std::string& id, ScreenNavigatorItem item)
{
    if (!item.screen)
        throw std::invalid_argument("addScreen: no screen for " + id);
    items_[id] = std::move(item);
}

void ScreenNavigator::removeScreen(const std::string& id)
{
    if (id == activeId_)
        clearScreen();
    items_.erase(id);
}

DisplayObjectPtr ScreenNavigator::getScreen(const std::string& id) const
{
    auto it = items_.find(id);
    return it == items_.end() ? nullptr : it->second.screen;
}

DisplayObject* ScreenNavigator::showScreen(const std::string& id)
{
    auto it = items_.find(id);
    if (it == items_.end())
        throw std::invalid_argument("showScreen: no screen registered as " + id);
    if (transitioning_) {
        pending_ = id;
        return it->second.screen.get();
    }
    if (id == activeId_)
        return active_.get();
    startChange(id, false);
    return it->second.screen.get();
}

void ScreenNavigator::clearScreen()
{
    if (transitioning_) {
        // Shares the slot with queued shows, so a later clear replaces an earlier show and the
        // reverse.
        pending_ = std::string();
        return;
    }
    if (!active_)
        return;
    startChange(std::string(), true);
}

void ScreenNavigator::startChange(const std::string& id, bool clear)
{
    transitioning_ = true;
    // Copies, since both members are overwritten below; old also keeps the leaving screen alive
    // until done has run.
    const std::string oldId = activeId_;
    DisplayObjectPtr old = active_;
    activeId_ = clear ? std::string() : id;
    active_ = clear ? nullptr : items_.at(id).screen;
    if (active_)
        DisplayObjectContainer::addChild(active_);
    invalidate();
    dispatchEventWith(clear ? ControlEvents::CLEAR : Event::CHANGE);
    const std::uint64_t serial = ++changeSerial_;
    // The callback may arrive late or twice: the serial and the flag let through just the first
    // call for the current change.
    auto done = [this, serial, old] {
        if (serial == changeSerial_ && transitioning_)
            finishChange(old);
    };
    // A first showing or a clear has only one screen, so it completes immediately.
    if (transition_ && old && active_)
        transition_(*this, oldId, old, activeId_, active_, done);
    else
        done();
}

void ScreenNavigator::finishChange(DisplayObjectPtr old)
{
    if (old && old != active_ && old->parent() == this)
        DisplayObjectContainer::removeChild(old.get());
    // Reset before the event, so a listener that calls showScreen starts a change directly instead
    // of queueing it.
    transitioning_ = false;
    dispatchEventWith(ControlEvents::TRANSITION_COMPLETE);
    if (pending_) {
        // Taken out first, because the call below may lead to a new request being queued in
        // pending_.
        std::string next = *pending_;
        pending_.reset();
        if (next.empty())
            clearScreen();
        else if (next != activeId_)
            showScreen(next);
    }
}

void ScreenNavigator::draw()
{
    double w = explicitWidth(), h = explicitHeight();
    if (const Stage* s = stage()) {
        w = pick(w, s->stageWidth());
        h = pick(h, s->stageHeight());
    }
    setActualSize(std::isnan(w) ? 0 : w, std::isnan(h) ? 0 : h);
}

void ScreenNavigator::dispose()
{
    ++changeSerial_; // a running transition no longer reports
    transitioning_ = false;
    if (active_ && active_->parent() == this)
        DisplayObjectContainer::removeChild(active_.get());
    for (auto& [id, item] : items_)
        item.screen->dispose();
    items_.clear();
    active_ = nullptr;
    Control::dispose();
}

} // namespace kp
