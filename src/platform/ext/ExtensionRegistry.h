#pragma once
// Which native sides exist: one factory per extension id.
#include "platform/ext/NativeExtension.h"

#include <functional>
#include <memory>
#include <string>

namespace kp {

class ExtensionRegistry {
public:
    using Factory = std::function<std::unique_ptr<NativeExtension>(const std::string& contextType)>;

    // A second registration for an id replaces the first.
    static void registerNative(const std::string& extensionId, Factory factory);
    static void unregisterNative(const std::string& extensionId);
    static bool isRegistered(const std::string& extensionId);

    // Null when no factory is registered or the factory gives none.
    static std::unique_ptr<NativeExtension> create(const std::string& extensionId,
                                                   const std::string& contextType);
};

} // namespace kp
