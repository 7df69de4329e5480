/*
 * Checks frame timing, tweens, delayed calls, easing curves and movie clips against exact times.
 * Tests with an engine advance the shared scheduler, whose frames move the engine's juggler and
 * the display tree. Others call advanceTime() on a juggler or clip directly and need no scheduler.
 * The fixture resets the scheduler before and after each of its tests, so no clock state or
 * pending frame passes from one to the next.
 */
#include "platform/display/Engine.h"
#include "platform/display/Juggler.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/Transitions.h"
#include "platform/display/Tween.h"
#include "platform/runtime/Scheduler.h"

#include <gtest/gtest.h>

using namespace kp;

namespace {
class ManualClock : public ::testing::Test {
protected:
    void SetUp() override { Scheduler::instance().reset(); }
    void TearDown() override { Scheduler::instance().reset(); }
};
} // namespace

using Frames = ManualClock;

TEST_F(Frames, OneSecondAtSixtyFramesGivesSixtyEnterFrames)
{
    Engine engine(100, 100);
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(1, 1);
    root->addChild(child);
    engine.setRoot(root);
    int frames = 0;
    double seconds = 0;
    child->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        ++frames;
        // The event carries the seconds since the last frame; their sum must match the time
        // advanced.
        seconds += e.data().get<double>();
    });
    engine.start();
    Scheduler::instance().advance(1000);
    EXPECT_EQ(frames, 60);
    EXPECT_NEAR(seconds, 1.0, 1e-9);

    engine.stop(); // stopped: no frames reach the tree
    Scheduler::instance().advance(500);
    EXPECT_EQ(frames, 60);
    // Running again, so the silence that follows comes from the child being off stage and not from
    // the stopped engine.
    engine.start();
    child->removeFromParent(); // off stage: no enter-frame
    Scheduler::instance().advance(500);
    EXPECT_EQ(frames, 60);
}

TEST_F(Frames, TweenEndsOnTimeAndCompletesOnce)
{
    Engine engine(100, 100);
    auto q = std::make_shared<Quad>(10, 10);
    engine.setRoot(q);
    engine.start();
    int completes = 0;
    auto t = engine.juggler().tween(q, 0.4, Transitions::EASE_IN_OUT);
    t->animate("x", 100);
    t->animate("alpha", 0);
    t->onComplete = [&] { ++completes; };
    Scheduler::instance().advance(200);
    EXPECT_NEAR(q->x(), 50, 1e-6); // the in-out curve passes the middle at half time
    // 399 ms in all, one short of the end. At 60 frames a second, 0.4 s is 24 frames, so the next
    // millisecond brings the closing frame.
    Scheduler::instance().advance(199);
    EXPECT_EQ(completes, 0);
    EXPECT_LT(q->x(), 100);
    Scheduler::instance().advance(1);
    EXPECT_EQ(completes, 1);
    EXPECT_DOUBLE_EQ(q->x(), 100);
    EXPECT_DOUBLE_EQ(q->alpha(), 0);
    // A finished tween leaves the juggler, which is why the extra second below cannot complete it
    // again.
    EXPECT_FALSE(engine.juggler().contains(t.get()));
    Scheduler::instance().advance(1000);
    EXPECT_EQ(completes, 1);
}

TEST_F(Frames, DelayedCallsAndTweenChainsAndRemovalDuringAdvance)
{
    Juggler j;
    int calls = 0;
    j.delayCall([&] { ++calls; }, 0.5);
    auto repeating = j.delayCall([&] { ++calls; }, 0.25);
    // Set before time advances, so the call runs at 0.25, 0.5 and 0.75 s and then stops.
    repeating->repeatCount = 3;
    j.advanceTime(0.49);
    // At 0.49 s only the first repetition is due. At 0.5 s the single call and the second
    // repetition bring the count to 3.
    EXPECT_EQ(calls, 1);
    j.advanceTime(0.01);
    EXPECT_EQ(calls, 3);
    j.advanceTime(1.0);
    // The whole second adds just one call, the third and last repetition.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(j.size(), 0u);

    auto q = std::make_shared<Quad>(1, 1);
    auto first = std::make_shared<Tween>(q, 0.1);
    first->animate("x", 10);
    first->nextTween = std::make_shared<Tween>(q, 0.1);
    first->nextTween->animate("y", 20);
    // Only the first tween is added; the juggler takes up nextTween when the first one ends.
    j.add(first);
    j.advanceTime(0.1);
    EXPECT_DOUBLE_EQ(q->x(), 10);
    j.advanceTime(0.1);
    EXPECT_DOUBLE_EQ(q->y(), 20);

    // An animation removing another one during the same advance.
    auto victim = std::make_shared<Tween>(q, 1.0);
    victim->animate("scaleX", 3);
    // Queued ahead of its victim with no delay, so the removal happens while the juggler is
    // working through its animations. Left alone, the victim would have scaled to 3 after the two
    // half seconds.
    j.delayCall([&] { j.remove(victim.get()); }, 0);
    j.add(victim);
    j.advanceTime(0.5);
    j.advanceTime(0.5);
    EXPECT_DOUBLE_EQ(q->scaleX(), 1);
    j.delayCall([&] { ++calls; }, 1);
    // The pending call was due after 1 s; the count staying at 4 shows the purge dropped it.
    j.purge();
    j.advanceTime(2);
    EXPECT_EQ(calls, 4);
}

TEST(Transitions, CurvesStartAtZeroEndAtOneAndKeepTheirShape)
{
    for (const char* name : {Transitions::LINEAR, Transitions::EASE_IN, Transitions::EASE_OUT,
                             Transitions::EASE_IN_OUT, Transitions::EASE_OUT_IN, Transitions::EASE_IN_BACK,
                             Transitions::EASE_OUT_BACK, Transitions::EASE_IN_OUT_BACK, Transitions::EASE_IN_ELASTIC,
                             Transitions::EASE_OUT_ELASTIC, Transitions::EASE_IN_BOUNCE, Transitions::EASE_OUT_BOUNCE,
                             Transitions::EASE_IN_OUT_BOUNCE, Transitions::EASE_OUT_STRONG}) {
        const auto& f = Transitions::get(name);
        // Animated values must start and land exactly, whatever the curve does in between.
        EXPECT_NEAR(f(0.0), 0.0, 1e-9) << name;
        EXPECT_NEAR(f(1.0), 1.0, 1e-9) << name;
    }
    // Cubic curves: 0.5 cubed is 0.125, and easing out mirrors it as 1 - 0.125.
    EXPECT_NEAR(Transitions::get(Transitions::EASE_IN)(0.5), 0.125, 1e-12);
    EXPECT_NEAR(Transitions::get(Transitions::EASE_OUT)(0.5), 0.875, 1e-12);
    EXPECT_GT(Transitions::get(Transitions::EASE_OUT_BACK)(0.8), 1.0); // overshoots
    EXPECT_LT(Transitions::get(Transitions::EASE_IN_BACK)(0.2), 0.0);
    EXPECT_THROW(Transitions::get("wobble"), std::invalid_argument);
}

TEST(Tweens, DestroyedTargetEndsTheTweenQuietly)
{
    Juggler j;
    auto q = std::make_shared<Quad>(1, 1);
    auto t = j.tween(q, 1.0);
    t->animate("x", 5);
    bool completed = false;
    t->onComplete = [&] { completed = true; };
    // Drops the test's reference. A tween that kept its target alive would run to the end and call
    // onComplete.
    q.reset();
    j.advanceTime(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(j.size(), 0u);
}

namespace {
std::vector<TexturePtr> numberedFrames(int n)
{
    std::vector<TexturePtr> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Texture::fromColor(4 + i, 4, qRgb(i, 0, 0)));
    return out;
}
} // namespace

TEST_F(Frames, MovieClipShowsOneFramePerDisplayFrameAndLoops)
{
    Engine engine(100, 100);
    auto frames = numberedFrames(12);
    // One clip frame per engine frame; the clip takes its speed from the engine.
    auto clip = std::make_shared<MovieClip>(frames, engine.frameRate());
    engine.setRoot(clip);
    engine.juggler().add(clip);
    engine.start();
    int completes = 0;
    clip->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    std::vector<int> shown;
    for (int i = 0; i < 14; ++i) {
        // The pattern 17, 17, 16 adds up to 50 ms, exactly three frames at 60 a second, so each
        // step brings one frame.
        Scheduler::instance().advance(i % 3 == 2 ? 16 : 17); // frames come 16 or 17 ms apart
        shown.push_back(clip->currentFrame());
    }
    // The clip has moved on before the first look, so the list starts at 1. It wraps once, which
    // gives the single completion.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip->texture(), frames[2]);
}

TEST(MovieClips, PlayPauseStopAndEndWithoutLoop)
{
    auto clip = std::make_shared<MovieClip>(numberedFrames(4), 10); // 0.1 s a frame
    clip->setLoop(false);
    int completes = 0;
    clip->addEventListener(Event::COMPLETE, [&](Event&) { ++completes; });
    clip->advanceTime(0.25);
    // Frame 2 covers 0.2 to 0.3 s.
    EXPECT_EQ(clip->currentFrame(), 2);
    clip->pause();
    clip->advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    clip->play();
    // 0.25 + 1.0 runs far past the total of 0.4 s; without a loop the clip stops at its last
    // frame.
    clip->advanceTime(1.0);
    EXPECT_EQ(clip->currentFrame(), 3); // stays on the last frame
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());
    clip->advanceTime(1.0);
    EXPECT_EQ(completes, 1);
    clip->stop();
    EXPECT_EQ(clip->currentFrame(), 0);
    EXPECT_DOUBLE_EQ(clip->currentTime(), 0);
    clip->setCurrentFrame(3);
    EXPECT_NEAR(clip->currentTime(), 0.3, 1e-12);
    clip->setFrameDuration(0, 0.5);
    // The first frame now lasts 0.5 s and the other three 0.1 s each.
    EXPECT_NEAR(clip->totalTime(), 0.8, 1e-12);
    EXPECT_THROW(MovieClip({}, 10), std::invalid_argument);
    // Four frames give valid indices 0 to 3.
    EXPECT_THROW(clip->setCurrentFrame(4), std::out_of_range);
}
