#pragma once
// The app's entry object. Added to the native stage, it records the start time,
// shows the landing picture, starts the framework with the root navigator, keeps
// the app running in the background, and stops and restarts the display engine as
// the app is deactivated and activated.
#include <cstdint>
#include <vector>

namespace kp {
class NativeWindow;
}

class Main {
public:
    static constexpr int RESUME_DELAY_MS = 1500;
    Main() = default;
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    void addedToStage(kp::NativeWindow* stage);
    // Deactivation pauses an animation and stops the display engine; activation
    // restarts it and plays the animation again 1500 ms later, unless the app
    // has left again meanwhile.
    void followActivation();

private:
    void cancelResume();

    bool started_ = false;
    std::uint64_t resume_ = 0; // the pending resume after an activation
    std::vector<std::uint64_t> lifecycle_;
};
