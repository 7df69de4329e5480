#pragma once
// Shows one registered screen at a time, with an optional transition.
//   auto nav = std::make_shared<ScreenNavigator>();
//   nav->addScreen("unitView", {unitView});
//   nav->setTransition(ScreenSlidingStackTransition(0.4, Transitions::EASE_IN_OUT));
//   nav->addEventListener(ControlEvents::TRANSITION_COMPLETE, ...);
//   nav->showScreen("unitView");
// "change" fires when a change of screen starts; "transitionComplete" when it
// has ended - for every change, the first screen (shown without a
// transition) included. A showScreen() during a transition is queued and
// runs when the transition ends (the last request wins). Screens are added
// as children while shown and removed, not disposed, when left.
// Size: explicit, else the stage's when on a stage.
#include "platform/controls/Control.h"
#include "platform/controls/ScreenNavigatorItem.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kp {

class ScreenNavigator : public Control {
public:
    // (navigator, old screen id and object or empty/nullptr, new id and object, done)
    using Transition = std::function<void(ScreenNavigator& nav, const std::string& oldId, DisplayObjectPtr oldScreen,
                                          const std::string& newId, DisplayObjectPtr newScreen,
                                          std::function<void()> onComplete)>;

    ScreenNavigator();

    void addScreen(const std::string& id, ScreenNavigatorItem item);
    void removeScreen(const std::string& id);
    bool hasScreen(const std::string& id) const { return items_.count(id) > 0; }
    DisplayObjectPtr getScreen(const std::string& id) const;

    // Shows the screen; throws std::invalid_argument for an unknown id.
    DisplayObject* showScreen(const std::string& id);
    void clearScreen();
    const std::string& activeScreenID() const { return activeId_; }
    DisplayObject* activeScreen() const { return active_.get(); }
    bool isTransitionActive() const { return transitioning_; }

    void setTransition(Transition t) { transition_ = std::move(t); }
    void dispose() override;

protected:
    void draw() override;

private:
    void startChange(const std::string& id, bool clear);
    void finishChange(DisplayObjectPtr old);

    std::map<std::string, ScreenNavigatorItem> items_;
    std::string activeId_;
    DisplayObjectPtr active_;
    Transition transition_;
    bool transitioning_ = false;
    std::optional<std::string> pending_; // empty text: clear
    std::uint64_t changeSerial_ = 0;
};

using ScreenNavigatorPtr = std::shared_ptr<ScreenNavigator>;

} // namespace kp
