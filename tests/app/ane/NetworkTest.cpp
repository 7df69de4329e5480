// Network::isConnected over the network-status extension, and the rule its
// native side applies.
#include "app/ane/Network.h"
#include "extensions/network/NetworkNative.h"
#include "extensions/network/NetworkStatus.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <gtest/gtest.h>

namespace {

using kx::NetworkStatus;

class NetworkTest : public ::testing::Test {
protected:
    // The settings, the state Network keeps and the registration are process-wide, so they are
    // reset here and again in TearDown.
    void SetUp() override
    {
        kp::Settings::reset();
        Network::reset();
        kx::NetworkNative::registerSide();
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        Network::reset();
        kp::ExtensionRegistry::unregisterNative(Network::EXTENSION_ID);
        kp::Settings::reset();
    }
};

TEST_F(NetworkTest, LoopbackGatewayIsConnectedOfflineIsNotAskedAnewEachTime)
{
    // Only settings change between the three calls, with no Network::reset(), so an answer kept
    // from the first call would fail the second. The gateway stays loopback throughout: the result
    // is true, then false with OFFLINE "1", then true with "0".
    kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:5080");
    EXPECT_TRUE(Network::isConnected());
    EXPECT_TRUE(kp::Log::contains("result: true"));

    kp::Settings::set(kp::Settings::OFFLINE, "1");
    EXPECT_FALSE(Network::isConnected());
    EXPECT_TRUE(kp::Log::contains("result: false"));

    kp::Settings::set(kp::Settings::OFFLINE, "0");
    EXPECT_TRUE(Network::isConnected()) << "a connection that comes back is noticed at the next call";
}

TEST_F(NetworkTest, WithoutTheExtensionThereIsNoConnection)
{
    // The gateway set below is one that gives true when the extension is present, so false can
    // only come from its absence.
    kp::ExtensionRegistry::unregisterNative(Network::EXTENSION_ID);
    Network::reset();
    kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:5080");
    EXPECT_FALSE(Network::isConnected());
    EXPECT_TRUE(kp::Log::contains("result: false"));
}

TEST(NetworkStatus, RuleOrderOfflineThenLoopbackThenSystemThenInterfaces)
{
    using S = NetworkStatus::System;
    struct Case {
        bool offline, loopback;
        S system;
        bool interfaceUp, expected;
    };
    // Each deciding input is set against the ones after it. Offline gives false though all else
    // says connected; loopback gives true though the system says Disconnected; Connected gives
    // true with no interface up, and Disconnected gives false with one up. Only Unknown leaves the
    // choice to the interfaces.
    for (const Case& c : {Case{true, true, S::Connected, true, false}, Case{false, true, S::Disconnected, false, true},
                          Case{false, false, S::Connected, false, true}, Case{false, false, S::Disconnected, true, false},
                          Case{false, false, S::Unknown, true, true}, Case{false, false, S::Unknown, false, false}}) {
        EXPECT_EQ(NetworkStatus::decide(c.offline, c.loopback, c.system, c.interfaceUp), c.expected)
            << c.offline << c.loopback << static_cast<int>(c.system) << c.interfaceUp;
    }
}

TEST(NetworkStatus, LoopbackAddresses)
{
    struct Case {
        const char* url;
        bool loopback;
    };
    for (const Case& c : {Case{"http://127.0.0.1:5080", true}, Case{"http://127.9.8.7/afm/gateway", true},
                          Case{"http://localhost:80", true}, Case{"http://[::1]:5080", true},
                          Case{"http://10.1.2.3:5080", false}, Case{"https://api.example.com", false},
                          Case{"http://localhost.example.com", false}, Case{"", false}, Case{"127.0.0.1", false}}) {
        EXPECT_EQ(NetworkStatus::isLoopbackAddress(c.url), c.loopback) << c.url;
    }
}

} // namespace
