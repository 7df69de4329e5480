#pragma once
// The start-up steps that reach the other subsystems, plugged into the root
// navigator's slots by install():
//   on "initComplete": DataManager, ServiceManager, PopupManager (then the UI manager);
//   500 ms later: speech init (its answer to the log), frame animations, device
//   services, the social SDK's open; online the version check, offline the app
//   state at once; "dataReady" (after the catalogue refresh) fills the app state.
// After filling the app state the navigator shows the first screen and hides the
// landing picture.
//
// A version check that fails in transport, or has no answer within
// VERSION_TIMEOUT_MS, goes on as the offline start does; a late answer is ignored.
#include <functional>

class StartUpServices {
public:
    static constexpr int VERSION_TIMEOUT_MS = 10000;
    static constexpr const char* LOADING_TEXT = "正在请求服务器";

    static void install();

    // The 500 ms step; done shows the first screen and hides the landing picture.
    static void run(std::function<void()> done);
    // Asks the service for the version (only when no check is under way).
    static void checkVersion();
    // Fills the app state from the store "keltura" and the student row, then
    // announces "need" or "dontNeed".
    static void fillStatement();

    static void reset(); // tests: listeners, timer and the saved done
};
