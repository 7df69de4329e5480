/*
 * Answers the one call name it knows by asking NetworkStatus afresh each time, and gives null for
 * other names.
 */
#include "extensions/network/NetworkNative.h"

#include "extensions/network/NetworkStatus.h"
#include "platform/ext/ExtensionRegistry.h"

namespace kx {

void NetworkNative::registerSide()
{
    // The factory ignores its string argument and makes a new object per call.
    kp::ExtensionRegistry::registerNative(EXTENSION_ID, [](const std::string&) {
        return std::make_unique<NetworkNative>();
    });
}

kp::Value NetworkNative::call(const std::string& functionName, const std::vector<kp::Value>&)
{
    if (functionName == "isConnected")
        return NetworkStatus::isConnected();
    return nullptr;
}

} // namespace kx
