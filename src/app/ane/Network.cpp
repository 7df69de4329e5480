/*
 * Asks a lazily made extension context for the connection state and reduces the answer to a plain
 * bool.
 */
#include "app/ane/Network.h"

#include "platform/ext/ExtensionContext.h"
#include "platform/runtime/Log.h"

#include <memory>

namespace {

struct Holder {
    std::shared_ptr<kp::ExtensionContext> context;
    bool tried = false;
};

Holder& holder()
{
    static Holder h;
    return h;
}

} // namespace

bool Network::isConnected()
{
    Holder& h = holder();
    if (!h.tried) {
        // Set before the attempt, so a failed creation is not repeated until reset.
        h.tried = true;
        h.context = kp::ExtensionContext::createExtensionContext(EXTENSION_ID, "");
    }
    const kp::Value answer = h.context ? h.context->call("isConnected") : kp::Value();
    // No context, or an answer that is not a boolean, counts as not connected.
    const bool connected = answer.is_boolean() && answer.get<bool>();
    kp::Log::line(std::string("result: ") + (connected ? "true" : "false"));
    return connected;
}

void Network::reset()
{
    Holder& h = holder();
    if (h.context)
        h.context->dispose();
    h = Holder{};
}
