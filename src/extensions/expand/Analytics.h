#pragma once
// Usage analytics kept on the device: after a start with an application key,
// start, resume, pause and events are appended as JSON lines to
// "analytics.log" in the storage folder, stamped with the app clock. The key
// itself is neither written nor logged. In debug mode each record also goes
// to the developer log.
#include "platform/runtime/Value.h"

#include <string>

namespace kx {

class Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.log";

    void start(const std::string& appKey, const std::string& channel, bool debug);
    void resume();
    void pause();
    void event(const std::string& eventId, const kp::Value& label, const kp::Value& map);

    bool isStarted() const { return started_; }

private:
    void record(kp::Value entry);

    bool started_ = false;
    bool debug_ = false;
};

} // namespace kx
