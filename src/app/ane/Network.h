#pragma once
// Whether the device has a network connection, asked of the network-status
// extension anew at every call; the answer goes to the developer log.
class Network {
public:
    static constexpr const char* EXTENSION_ID = "com.tavrin.NetworkInfo";

    static bool isConnected();

    // Tests: forget the context so that the next call makes a new one.
    static void reset();
};
