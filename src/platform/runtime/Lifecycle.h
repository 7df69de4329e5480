#pragma once
// The application's lifecycle as the mobile runtime reports it: activation and
// deactivation (window focus, minimise), exit, keep-awake and run-in-background.
// The last two have no effect on the desktop; they are recorded for the app
// and the tests to read.
#include "platform/runtime/ListenerList.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kp {

class Lifecycle {
public:
    static Lifecycle& instance();
    using Id = std::uint64_t;

    Id onActivate(std::function<void()> fn);
    Id onDeactivate(std::function<void()> fn);
    Id onExit(std::function<void(int)> fn);
    void remove(Id id);

    // Dispatch. Activation and deactivation notify only on a change of state
    // (focus events repeat). exit notifies every exit listener, then quits the
    // Qt application if one exists and quitting is on.
    void activate();
    void deactivate();
    void exit(int code = 0);
    bool isActive() const { return active_; }
    bool hasExited() const { return exited_; }
    int exitCode() const { return exitCode_; }

    // Tests that run the app inside their own event loop turn quitting off.
    void setQuitsApplication(bool quits) { quits_ = quits; }

    // Follows the Qt application's state (active, inactive, hidden, suspended).
    void followApplicationState();

    void setKeepAwake(bool on) { keepAwake_ = on; }
    bool keepAwake() const { return keepAwake_; }
    void setRunInBackground(bool on) { runInBackground_ = on; }
    bool runInBackground() const { return runInBackground_; }

    static std::string version(); // the application descriptor's version number

    void reset(); // tests: active, no listeners, flags off

private:
    Lifecycle() = default;
    ListenerList<> activate_;
    ListenerList<> deactivate_;
    ListenerList<int> exit_;
    bool active_ = true; // the app starts in the foreground
    bool exited_ = false;
    int exitCode_ = 0;
    bool quits_ = true;
    bool keepAwake_ = false;
    bool runInBackground_ = false;
    bool following_ = false;
};

} // namespace kp
