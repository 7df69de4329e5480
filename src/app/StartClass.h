#pragma once
// The root screen navigator (the control set's navigator inside, with the sliding
// stack transition). On "initComplete" it initialises the managers, builds
// every screen once in the table's order (model, then controller, then view, each
// registering its bus listeners in its constructor), and 500 ms later runs the
// start-up services, shows the first screen the app state calls for and hides the
// landing picture.
#include "app/mobile/framework/view/IScreenNavigator.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BackKeyRules;
class Statement;
class ViewBase;
namespace kp {
class ScreenNavigator;
}

class StartClass : public kp::Sprite, public IScreenNavigator {
public:
    // Makes one screen: its model, then its controller, then the view over both.
    using ScreenFactory = std::function<std::shared_ptr<ViewBase>()>;
    struct Row {
        std::string id;
        ScreenFactory make;
    };
    // Start-up services (version check, app-state restore); call done when finished.
    using Services = std::function<void(std::function<void()> done)>;

    static constexpr int SERVICES_DELAY_MS = 500;

    StartClass();
    ~StartClass() override;

    // The 20 screens in building order. A screen's own code replaces its row's factory.
    static std::vector<Row>& screenTable();
    static void registerScreen(const std::string& id, ScreenFactory make);
    static void resetScreenTable(); // tests: back to the plain screens

    // Slots filled by the managers that run before the UI manager, in this order.
    struct Managers {
        std::function<void()> dataManager, serviceManager, popupManager;
    };
    static Managers& managers();
    static Services& services();

    // The first screen for an app state.
    static std::string firstScreen(const Statement& statement);
    // A screen to open first instead (development and screenshots).
    static std::optional<std::string>& firstScreenOverride();

    // IScreenNavigator
    void showScreen(const std::string& id) override;
    IView* getScreen(const std::string& id) override;
    void onTransitionComplete(std::function<void()> listener) override;

    ViewBase* activeScreen() const;
    const std::vector<std::string>& screenIds() const { return order_; }
    kp::ScreenNavigator& screenNavigator() { return *navigator_; }

private:
    void start();
    void initManagers();
    void buildScreens();
    void showFirstScreen();
    void transitionEnded();

    std::shared_ptr<kp::ScreenNavigator> navigator_;
    std::map<std::string, std::shared_ptr<ViewBase>> screens_;
    std::vector<std::string> order_;
    std::vector<std::function<void()>> transitionListeners_;
    std::uint64_t servicesTimer_ = 0;
    std::uint64_t transitionTimer_ = 0;
    std::unique_ptr<BackKeyRules> backKey_;
};
