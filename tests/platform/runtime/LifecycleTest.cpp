/*
 * Checks the shared Lifecycle object: activation events, exit listeners and the flags that reset
 * clears. Each test works on the same instance, so the fixture resets it before and after, and
 * turns off quitting so that exit can be called inside the test process.
 */
#include "platform/runtime/Lifecycle.h"

#include <gtest/gtest.h>
#include <vector>

using kp::Lifecycle;

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        l.reset();
        l.setQuitsApplication(false);
    }
    void TearDown() override { l.reset(); }
    Lifecycle& l = Lifecycle::instance();
};

TEST_F(LifecycleTest, ActivationEventsFireOnlyOnAChangeOfState)
{
    std::vector<std::string> seen;
    l.onActivate([&] { seen.push_back("activate"); });
    auto d = l.onDeactivate([&] { seen.push_back("deactivate"); });
    EXPECT_TRUE(l.isActive());
    l.activate(); // already in the foreground
    l.deactivate();
    l.deactivate(); // focus lost twice: one event
    EXPECT_FALSE(l.isActive());
    l.activate();
    // Four calls give two events: the first activate and the second deactivate found the state
    // already set.
    EXPECT_EQ((std::vector<std::string>{"deactivate", "activate"}), seen);
    l.remove(d);
    l.deactivate();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LifecycleTest, ExitTellsItsListenersTheCode)
{
    std::vector<int> codes;
    auto a = l.onExit([&](int c) { codes.push_back(c); });
    l.onExit([&](int c) { codes.push_back(c * 10); });
    l.exit(3);
    EXPECT_TRUE(l.hasExited());
    EXPECT_EQ(l.exitCode(), 3);
    EXPECT_EQ((std::vector<int>{3, 30}), codes);
    l.remove(a);
    l.exit(1);
    // A second exit notifies again, and only the remaining listener hears it: 1 * 10 = 10.
    EXPECT_EQ((std::vector<int>{3, 30, 10}), codes);
}

TEST_F(LifecycleTest, VersionIsTheBuildsProjectVersion)
{
    EXPECT_EQ(Lifecycle::version(), EXPECTED_VERSION);
    l.setKeepAwake(true);
    l.setRunInBackground(true);
    EXPECT_TRUE(l.keepAwake() && l.runInBackground());
    l.reset();
    EXPECT_FALSE(l.keepAwake() || l.runInBackground());
}
