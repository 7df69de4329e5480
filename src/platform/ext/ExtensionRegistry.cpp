/*
 * Keeps a process-wide map from extension id to factory and makes native sides from it on request.
 */
#include "platform/ext/ExtensionRegistry.h"

#include <map>

namespace kp {

namespace {
std::map<std::string, ExtensionRegistry::Factory>& factories()
{
    // Built on first use, so registrations made by static initialisers in other source files find
    // it ready.
    static std::map<std::string, ExtensionRegistry::Factory> f;
    return f;
}
} // namespace

void ExtensionRegistry::registerNative(const std::string& extensionId, Factory factory)
{
    factories()[extensionId] = std::move(factory);
}

void ExtensionRegistry::unregisterNative(const std::string& extensionId)
{
    factories().erase(extensionId);
}

bool ExtensionRegistry::isRegistered(const std::string& extensionId)
{
    return factories().count(extensionId) > 0;
}

std::unique_ptr<NativeExtension> ExtensionRegistry::create(const std::string& extensionId,
                                                           const std::string& contextType)
{
    auto it = factories().find(extensionId);
    // An empty std::function can be stored, and calling it would throw, so it counts as no
    // factory.
    if (it == factories().end() || !it->second)
        return nullptr;
    return it->second(contextType);
}

} // namespace kp
