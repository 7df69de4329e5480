#pragma once
// What the framework needs of the root screen navigator: show a registered screen,
// find it by id, and hear when a change of screen has ended (the first one too).
#include <functional>
#include <string>

class IView;

class IScreenNavigator {
public:
    virtual ~IScreenNavigator() = default;
    virtual void showScreen(const std::string& id) = 0;
    virtual IView* getScreen(const std::string& id) = 0; // nullptr when not registered
    virtual void onTransitionComplete(std::function<void()> listener) = 0;
};
