#pragma once
// A transition for ScreenNavigator that keeps a stack of the screens passed:
// showing a new screen pushes the old one and slides the new one in from the
// right (the old one leaves to the left); showing a screen that is on the
// stack pops back to it and slides it in from the left (the old one leaves
// to the right).
//   nav->setTransition(ScreenSlidingStackTransition(0.4, Transitions::EASE_IN_OUT));
#include "platform/controls/ScreenNavigator.h"
#include "platform/display/Transitions.h"

#include <memory>
#include <vector>

namespace kp {

class ScreenSlidingStackTransition {
public:
    explicit ScreenSlidingStackTransition(double duration = 0.4, std::string ease = Transitions::EASE_IN_OUT);

    void operator()(ScreenNavigator& nav, const std::string& oldId, DisplayObjectPtr oldScreen,
                    const std::string& newId, DisplayObjectPtr newScreen, std::function<void()> onComplete);

    // Ids on the stack, bottom first (shared by the copies of this transition).
    const std::vector<std::string>& stack() const { return state_->stack; }
    void clearStack() { state_->stack.clear(); }

private:
    struct State {
        double duration;
        std::string ease;
        std::vector<std::string> stack;
    };
    std::shared_ptr<State> state_;
};

} // namespace kp
