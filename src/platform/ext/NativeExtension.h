#pragma once
// The native side of one extension context: answers named calls and may report
// status events. Calls arrive on the main thread; status may be reported from
// any thread (the context delivers it on the main thread).
#include "platform/runtime/Value.h"

#include <functional>
#include <string>
#include <vector>

namespace kp {

class NativeExtension {
public:
    using StatusSink = std::function<void(const std::string& code, const std::string& level)>;

    virtual ~NativeExtension() = default;

    // Unknown names answer null.
    virtual Value call(const std::string& functionName, const std::vector<Value>& args) = 0;

    // The context is going away; stop work and release devices.
    virtual void dispose() {}

    // Set once by the context before the first call.
    void setStatusSink(StatusSink sink) { sink_ = std::move(sink); }

protected:
    void dispatchStatus(const std::string& code, const std::string& level) const
    {
        if (sink_)
            sink_(code, level);
    }

private:
    StatusSink sink_;
};

} // namespace kp
