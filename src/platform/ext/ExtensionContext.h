#pragma once
// The app's handle on one native extension: named calls with a result, and
// status events delivered to listeners on the main thread.
#include "platform/ext/NativeExtension.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kp {

class ExtensionContext : public std::enable_shared_from_this<ExtensionContext> {
public:
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
    using ListenerId = std::uint64_t;

    // Null when no native side is registered for the id.
    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& extensionId,
                                                                    const std::string& contextType = {});

    ~ExtensionContext();
    ExtensionContext(const ExtensionContext&) = delete;
    ExtensionContext& operator=(const ExtensionContext&) = delete;

    // Null after dispose, and for names the native side does not know.
    Value call(const std::string& functionName, std::vector<Value> args = {});

    ListenerId addStatusListener(StatusListener listener);
    void removeStatusListener(ListenerId id);

    // Releases the native side; later calls do nothing and pending status is dropped.
    void dispose();
    bool isDisposed() const { return native_ == nullptr; }

    // Disposes every context still alive. Runs by itself when the application
    // object goes away, so native sides never outlive the event loop they use.
    static void disposeAll();

    const std::string& extensionId() const { return extensionId_; }
    const std::string& contextType() const { return contextType_; }

private:
    ExtensionContext(std::string extensionId, std::string contextType,
                     std::unique_ptr<NativeExtension> native);
    void deliverStatus(const std::string& code, const std::string& level);

    std::string extensionId_;
    std::string contextType_;
    std::unique_ptr<NativeExtension> native_;
    std::map<ListenerId, StatusListener> listeners_;
    ListenerId nextListener_ = 1;
};

} // namespace kp
