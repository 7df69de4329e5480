#pragma once
// A root navigator without controls: records what it was asked to show and lets a
// test end a transition; its screens count their hooks.
#include "app/mobile/framework/view/IScreenNavigator.h"
#include "app/mobile/framework/view/IView.h"

#include <map>
#include <string>
#include <vector>

struct CountingView : IView {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void clean() override { log->push_back("clean " + id); }
    void update(const kp::Value&) override { log->push_back("update " + id); }
    void dispose() override {}
};

struct FakeNavigator : IScreenNavigator {
    std::vector<std::string> shown;
    std::vector<std::string> hooks;
    std::map<std::string, CountingView> views;
    std::vector<std::function<void()>> listeners;

    void add(const std::string& id)
    {
        views[id].log = &hooks;
        views[id].id = id;
    }
    void showScreen(const std::string& id) override { shown.push_back(id); }
    IView* getScreen(const std::string& id) override
    {
        auto it = views.find(id);
        return it == views.end() ? nullptr : &it->second;
    }
    void onTransitionComplete(std::function<void()> l) override { listeners.push_back(std::move(l)); }
    void endTransition()
    {
        for (auto& l : listeners)
            l();
    }
};
