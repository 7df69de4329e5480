/*
 * Drives kp::Scheduler by calling advance with a number of milliseconds and checks which timers
 * and frame listeners fire, and at what value of now. The scheduler is shared, so the fixture
 * resets it before and after each test.
 */
#include "platform/runtime/Scheduler.h"

#include <gtest/gtest.h>
#include <vector>

using kp::Scheduler;

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { Scheduler::instance().reset(); }
    void TearDown() override { Scheduler::instance().reset(); }
    Scheduler& s = Scheduler::instance();
};

TEST_F(SchedulerTest, OneShotFiresOnceAtItsTime)
{
    std::vector<std::int64_t> at;
    s.setTimeout(500, [&] { at.push_back(s.now()); });
    s.advance(499);
    EXPECT_TRUE(at.empty());
    s.advance(1);
    s.advance(2000);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_EQ(at[0], 500);
}

TEST_F(SchedulerTest, SixtyFramesPerSecondExactly)
{
    int frames = 0;
    s.addFrameListener([&](double) { ++frames; });
    s.advance(1000);
    // A frame lasts 1000 / 60 ms, not a whole number, so adding a rounded 16 each time would give
    // 62 frames. The two halves that follow must together give 60 more.
    EXPECT_EQ(frames, 60);
    s.advance(500);
    s.advance(500);
    EXPECT_EQ(frames, 120);
}

TEST_F(SchedulerTest, TimersAndFramesInterleaveInTimeOrder)
{
    std::vector<std::string> order;
    s.setTimeout(20, [&] { order.push_back("t20@" + std::to_string(s.now())); });
    s.addFrameListener([&](double) { order.push_back("f@" + std::to_string(s.now())); });
    s.setInterval(10, [&] { order.push_back("i@" + std::to_string(s.now())); });
    s.advance(34);
    // Equal due times fire in creation order.
    std::vector<std::string> want{"i@10", "f@16", "t20@20", "i@20", "i@30", "f@33"};
    EXPECT_EQ(order, want);
}

TEST_F(SchedulerTest, TimerSetInsideCallbackFiresWithinSameAdvance)
{
    int fired = 0;
    // The inner timer counts from the callback's own time, 100, so it is due at 200, inside the
    // 250.
    s.setTimeout(100, [&] { s.setTimeout(100, [&] { ++fired; }); });
    s.advance(250);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(s.now(), 250);
}

TEST_F(SchedulerTest, ClearedTimerAndRemovedFrameListenerStayQuiet)
{
    int fired = 0, frames = 0;
    auto id = s.setInterval(10, [&] { ++fired; });
    Scheduler::Id f = 0;
    f = s.addFrameListener([&](double) {
        ++frames;
        s.removeFrameListener(f);
    });
    // The interval fires at 10 and 20, the frame listener at 16, where it removes itself.
    s.advance(25);
    s.clear(id);
    s.advance(100);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(frames, 1);
}
