/*
 * Picks a slide direction from a history of screen ids, then moves both screens with two tweens of
 * equal length. The history sits in shared state, so a copy stored in a std::function works on the
 * same stack. Completion is reported when the incoming tween ends, or at once if there is no
 * juggler, duration or width.
 */
#include "platform/controls/ScreenSlidingStackTransition.h"

#include "platform/controls/AnimationClock.h"
#include "platform/display/Juggler.h"

#include <algorithm>

namespace kp {

ScreenSlidingStackTransition::ScreenSlidingStackTransition(double duration, std::string ease)
    : state_(std::make_shared<State>(State{duration, std::move(ease), {}}))
{
}

void ScreenSlidingStackTransition::operator()(ScreenNavigator& nav, const std::string& oldId,
                                              DisplayObjectPtr oldScreen, const std::string& newId,
                                              DisplayObjectPtr newScreen, std::function<void()> onComplete)
{
    auto& stack = state_->stack;
    auto it = std::find(stack.begin(), stack.end(), newId);
    const bool back = it != stack.end();
    // With [a, b] on the stack and c showing, going to a leaves it empty, while going to d gives
    // [a, b, c].
    if (back)
        stack.erase(it, stack.end());
    else
        stack.push_back(oldId);

    Juggler* juggler = jugglerFor(&nav);
    const double w = nav.actualWidth();
    if (!juggler || state_->duration <= 0 || w <= 0) {
        oldScreen->setX(0);
        newScreen->setX(0);
        onComplete();
        return;
    }
    const double dir = back ? 1.0 : -1.0; // where the old screen goes
    // Tweens left from an earlier slide would fight the new ones over x.
    juggler->removeTweens(oldScreen.get());
    juggler->removeTweens(newScreen.get());
    oldScreen->setX(0);
    // At width 650 a forward slide starts the new screen at 650 and sends the old one to -650.
    newScreen->setX(-dir * w);
    auto outTween = juggler->tween(oldScreen, state_->duration, state_->ease);
    outTween->animate("x", dir * w);
    auto inTween = juggler->tween(newScreen, state_->duration, state_->ease);
    inTween->animate("x", 0);
    std::weak_ptr<DisplayObject> oldWeak = oldScreen;
    inTween->onComplete = [oldWeak, onComplete] {
        if (auto o = oldWeak.lock())
            o->setX(0); // ready for its next showing
        onComplete();
    };
}

} // namespace kp
