#pragma once
// Whether the device has a network connection now. Asked anew each time:
//   --offline (the "offline" setting) answers false;
//   a gateway on loopback answers true (the service runs on this machine);
//   else the system's report: QNetworkInformation where a backend knows the
//   state, otherwise whether a non-loopback interface is up with an address.
#include <string>

namespace kx {

class NetworkStatus {
public:
    enum class System { Unknown, Disconnected, Connected };

    static bool isConnected();

    // The rule above, on its inputs.
    static bool decide(bool offline, bool gatewayOnLoopback, System reachability, bool interfaceUp);
    static bool isLoopbackAddress(const std::string& url);

    static System systemReachability();
    static bool hasActiveInterface();
};

} // namespace kx
