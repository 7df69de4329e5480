#pragma once
// The native side of the network-status extension: "isConnected" answers
// NetworkStatus::isConnected().
#include "platform/ext/NativeExtension.h"

namespace kx {

class NetworkNative : public kp::NativeExtension {
public:
    static constexpr const char* EXTENSION_ID = "com.tavrin.NetworkInfo";

    static void registerSide();

    kp::Value call(const std::string& functionName, const std::vector<kp::Value>& args) override;
};

} // namespace kx
