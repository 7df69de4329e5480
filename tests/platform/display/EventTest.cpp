/*
 * Checks how listeners are registered, replaced and removed, and how events travel through a
 * display tree. The first tests use a bare `EventDispatcher`; the later ones dispatch on sprites
 * and quads, where an event can bubble to ancestors or reach a subtree when it joins or leaves the
 * stage. Listeners write to a local log or counter, so an expected vector states both which
 * listeners ran and in what order.
 */
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kp;

TEST(Events, ListenersRunInOrderAndRemovalDuringDispatchIsSafe)
{
    EventDispatcher d;
    std::vector<std::string> log;
    // Declared ahead of the first listener, which captures it by reference: the real id is
    // assigned later but before the dispatch reads it.
    EventDispatcher::Id second = 0;
    d.addEventListener("x", [&](Event&) {
        log.push_back("first");
        d.removeEventListener("x", second); // removed before it runs
        d.addEventListener("x", [&](Event&) { log.push_back("late"); });
    });
    second = d.addEventListener("x", [&](Event&) { log.push_back("second"); });
    d.addEventListener("x", [&](Event& e) {
        log.push_back("third");
        EXPECT_EQ(e.currentTarget(), &d);
    });
    // Changes made during a dispatch act unevenly: a removed listener that has not run yet is
    // skipped, while one added midway waits for the next dispatch. Hence neither "second" nor
    // "late" is logged.
    d.dispatchEventWith("x");
    EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
    log.clear();
    // Clearing by type also drops the "late" listener added during the first dispatch, so the
    // second one logs nothing.
    d.removeEventListenersOfType("x");
    d.dispatchEventWith("x");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(d.hasEventListener("x"));
}

TEST(Events, OwnerKeyedListenerIsHeldOnce)
{
    EventDispatcher d;
    int owner = 0;
    int a = 0, b = 0;
    d.addEventListener("change", &owner, [&](Event&) { ++a; });
    d.addEventListener("change", &owner, [&](Event&) { ++b; }); // replaces, held once
    // The same owner under another type is a separate entry and replaces nothing.
    d.addEventListener("other", &owner, [&](Event&) { ++a; });
    d.dispatchEventWith("change");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(d.hasEventListener("change", &owner));
    // Removal by owner covers both types at once, so a stays 0, b stays 1 and the sum is still 1.
    d.removeEventListeners(&owner);
    d.dispatchEventWith("change");
    d.dispatchEventWith("other");
    EXPECT_EQ(a + b, 1);
    d.removeEventListener("change", &owner); // not registered: nothing happens
}

TEST(Events, BubblingRunsTargetThenAncestorsAndStops)
{
    auto top = std::make_shared<Sprite>(), mid = std::make_shared<Sprite>();
    auto leaf = std::make_shared<Quad>(1, 1);
    top->addChild(mid);
    mid->addChild(leaf);
    std::vector<std::string> order;
    top->addEventListener("ping", [&](Event& e) {
        order.push_back("top");
        // The target stays the object that dispatched, while the current target follows the
        // listener being run.
        EXPECT_EQ(e.target(), leaf.get());
        EXPECT_EQ(e.currentTarget(), top.get());
    });
    mid->addEventListener("ping", [&](Event& e) {
        order.push_back("mid");
        EXPECT_EQ(e.data()["n"], 7);
    });
    leaf->addEventListener("ping", [&](Event&) { order.push_back("leaf"); });
    // The second argument turns bubbling on; the third is the payload listeners read through
    // `data()`.
    leaf->dispatchEventWith("ping", true, Value{{"n", 7}});
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "mid", "top"}));

    order.clear();
    leaf->dispatchEventWith("ping", false, Value{{"n", 7}});
    EXPECT_EQ(order, (std::vector<std::string>{"leaf"}));

    order.clear();
    // This runs after mid's logging listener, so "mid" is still recorded and just the climb to
    // `top` is cut off.
    mid->addEventListener("ping", [&](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("ping", true, Value{{"n", 7}});
    EXPECT_EQ(order, (std::vector<std::string>{"leaf", "mid"}));
}

TEST(Events, StageEventsReachTheWholeSubtree)
{
    Engine engine(100, 100);
    auto screen = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(1, 1);
    screen->addChild(child);
    std::vector<std::string> log;
    child->addEventListener(Event::ADDED, [&](Event& e) {
        // Accepts the event only when the child itself was added, not when it concerns another
        // object.
        if (e.target() == child.get())
            log.push_back("added");
    });
    // The listeners go on after `addChild`, so that first attachment leaves no "added" entry in
    // the log.
    screen->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("screen on stage"); });
    child->addEventListener(Event::ADDED_TO_STAGE, [&](Event&) { log.push_back("child on stage"); });
    child->addEventListener(Event::REMOVED_FROM_STAGE, [&](Event&) { log.push_back("child off stage"); });
    engine.setRoot(screen);
    // The stage event reaches the parent before its child.
    EXPECT_EQ(log, (std::vector<std::string>{"screen on stage", "child on stage"}));
    log.clear();
    screen->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"child off stage"}));
    EXPECT_EQ(child->parent(), screen.get()); // the screen keeps its children while removed
    log.clear();
    auto other = std::make_shared<Sprite>();
    // This moves the child out of `screen`; neither container is on the stage, so "added" is the
    // sole entry.
    other->addChild(child); // off stage: added, but no stage event
    EXPECT_EQ(log, (std::vector<std::string>{"added"}));
}

TEST(Events, DisposedObjectsHearNothing)
{
    auto s = std::make_shared<Sprite>();
    auto q = std::make_shared<Quad>(1, 1);
    s->addChild(q);
    int heard = 0;
    q->addEventListener("x", [&](Event&) { ++heard; });
    // The range 0 to -1 takes in every child, and the last argument disposes them. The test still
    // holds `q`, so it can dispatch on it and show that its listeners are gone.
    s->removeChildren(0, -1, true);
    q->dispatchEventWith("x");
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(s->numChildren(), 0);
}
