/*
 * Wraps native objects made by the registry and carries their status reports to listeners. A weak
 * list of the living contexts lets one call dispose them all. The context is the sole owner of its
 * native side, so an empty native_ is what marks it as disposed. Calls go straight to the native
 * side, while status passes through the event queue.
 */
#include "platform/ext/ExtensionContext.h"

#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace kp {

namespace {
std::vector<std::weak_ptr<ExtensionContext>>& live()
{
    static std::vector<std::weak_ptr<ExtensionContext>> contexts;
    return contexts;
}
} // namespace

void ExtensionContext::disposeAll()
{
    // Moved out first, so a context created while this loop runs joins a fresh list and cannot
    // invalidate the iteration.
    auto contexts = std::move(live());
    live().clear();
    for (auto& weak : contexts)
        if (auto ctx = weak.lock())
            ctx->dispose();
}

std::shared_ptr<ExtensionContext> ExtensionContext::createExtensionContext(const std::string& extensionId,
                                                                           const std::string& contextType)
{
    auto native = ExtensionRegistry::create(extensionId, contextType);
    if (!native) {
        Log::line("extension context unavailable: " + extensionId);
        return nullptr;
    }
    std::shared_ptr<ExtensionContext> context(
        new ExtensionContext(extensionId, contextType, std::move(native)));
    // The sink must hold a weak pointer: the context owns the native side, which owns the sink, so
    // a shared pointer there would form a cycle and keep the context alive.
    std::weak_ptr<ExtensionContext> weak = context;
    auto& contexts = live();
    std::erase_if(contexts, [](const auto& w) { return w.expired(); });
    static bool hooked = false;
    // Added once, and not before an application object exists; until then a later creation tries
    // again.
    if (!hooked && QCoreApplication::instance()) {
        qAddPostRoutine(&ExtensionContext::disposeAll);
        hooked = true;
    }
    contexts.push_back(weak);
    // Native sides may report from their worker threads: hop to the main thread
    // through the event loop, and drop what arrives after the context is gone.
    context->native_->setStatusSink([weak](const std::string& code, const std::string& level) {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(
            app,
            [weak, code, level] {
                if (auto ctx = weak.lock())
                    ctx->deliverStatus(code, level);
            },
            Qt::QueuedConnection);
    });
    return context;
}

ExtensionContext::ExtensionContext(std::string extensionId, std::string contextType,
                                   std::unique_ptr<NativeExtension> native)
    : extensionId_(std::move(extensionId))
    , contextType_(std::move(contextType))
    , native_(std::move(native))
{
}

ExtensionContext::~ExtensionContext() { dispose(); }

Value ExtensionContext::call(const std::string& functionName, std::vector<Value> args)
{
    if (!native_) {
        Log::line("call on a disposed extension context: " + extensionId_ + "." + functionName);
        return nullptr;
    }
    return native_->call(functionName, args);
}

ExtensionContext::ListenerId ExtensionContext::addStatusListener(StatusListener listener)
{
    ListenerId id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void ExtensionContext::removeStatusListener(ListenerId id) { listeners_.erase(id); }

void ExtensionContext::dispose()
{
    if (!native_)
        return;
    // Emptied before the native dispose() runs, so a nested dispose() returns at once and a call()
    // made meanwhile is refused.
    auto native = std::move(native_);
    native->dispose();
    listeners_.clear();
}

void ExtensionContext::deliverStatus(const std::string& code, const std::string& level)
{
    if (!native_)
        return;
    // A copy, so that listeners may remove themselves or others while it runs.
    auto snapshot = listeners_;
    for (auto& [id, listener] : snapshot) {
        // Ids are not reused, so a listener removed by an earlier one in this round is skipped;
        // dispose() from a listener ends the round for the rest.
        if (listeners_.count(id) && listener)
            listener(code, level);
    }
}

} // namespace kp
