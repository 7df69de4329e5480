/*
 * Sends touches into an Engine and checks which object hears them, in which phase and at which
 * local point. Touches given to handleTouch are in device coordinates; the engine maps them
 * through its viewport to the stage, hit-tests the display tree and dispatches a TOUCH event that
 * climbs from the target to the stage. Listeners record what they see and the checks run
 * afterwards on the records. A target found at BEGAN keeps its touch until ENDED, even when the
 * finger leaves it.
 */
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

using namespace kp;

namespace {
// Phase and position copied out while the event is being handled, so the later checks hold no
// Touch pointers.
struct Seen {
    TouchPhase phase;
    QPointF local;
};
} // namespace

TEST(Touches, ReachTheObjectInItsOwnCoordinatesThroughScaledRotatedContainer)
{
    Engine engine(720, 1280);
    // The scale is 360 / 720 = 0.5, so stage (260, 320) is device (130, 200): 260 * 0.5 across and
    // 320 * 0.5 + 40 down.
    engine.setViewport(QRectF(0, 40, 360, 640)); // device pixels: half size, 40 down
    auto root = std::make_shared<Sprite>();
    engine.setRoot(root);
    auto box = std::make_shared<Sprite>();
    box->setPosition(300, 300);
    box->setScale(2);
    box->setRotation(std::numbers::pi / 2);
    auto target = std::make_shared<Quad>(100, 50);
    box->addChild(target);
    root->addChild(box);

    std::vector<Seen> seen;
    target->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        const Touch* t = te.getTouch(target.get());
        // A failed assertion here leaves just the listener, so nothing is recorded and the size
        // check after the gesture fails too.
        ASSERT_NE(t, nullptr);
        seen.push_back({t->phase(), t->getLocation(target.get())});
    });
    // Local (10, 20) -> box space rotated: (-20, 10) -> scaled (-40, 20) -> stage (260, 320).
    auto device = [&](double sx, double sy) { return engine.stageToDevice({sx, sy}); };
    engine.handleTouch(0, TouchPhase::BEGAN, device(260, 320));
    // The offset from the box is (-60, 30), halved by its scale to (-30, 15); undoing the quarter
    // turn gives (15, 30).
    engine.handleTouch(0, TouchPhase::MOVED, device(240, 330)); // local (15, 30)
    engine.handleTouch(0, TouchPhase::MOVED, device(100, 100)); // far outside: still its touch
    engine.handleTouch(0, TouchPhase::ENDED, device(100, 100));
    // Must stop the test on failure, as the lines below index four entries.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, TouchPhase::BEGAN);
    EXPECT_NEAR(seen[0].local.x(), 10, 1e-6);
    EXPECT_NEAR(seen[0].local.y(), 20, 1e-6);
    EXPECT_EQ(seen[1].phase, TouchPhase::MOVED);
    EXPECT_NEAR(seen[1].local.x(), 15, 1e-6);
    EXPECT_NEAR(seen[1].local.y(), 30, 1e-6);
    EXPECT_EQ(seen[2].phase, TouchPhase::MOVED);
    EXPECT_EQ(seen[3].phase, TouchPhase::ENDED);
    // Undoing the quarter turn takes local x from box y, and local y from minus box x. Stage (100,
    // 100) is (-200, -200) from the box, halved to (-100, -100), so the local point is (-100,
    // 100).
    EXPECT_NEAR(seen[3].local.x(), (100 - 300) / 2.0, 1e-6); // y of box space
    EXPECT_NEAR(seen[3].local.y(), -(100 - 300) / 2.0, 1e-6);
}

TEST(Touches, NonTouchableObjectLetsTheTouchThroughAndAncestorsHearItAfter)
{
    Engine engine(200, 200);
    auto root = std::make_shared<Sprite>();
    auto panel = std::make_shared<Sprite>();
    auto button = std::make_shared<Quad>(100, 100);
    auto cover = std::make_shared<Quad>(200, 200);
    cover->setTouchable(false);
    panel->addChild(button);
    root->addChild(panel);
    root->addChild(cover); // drawn above, but lets touches through
    engine.setRoot(root);

    std::vector<std::string> order;
    for (auto [obj, name] : {std::pair<DisplayObject*, const char*>{button.get(), "button"},
                             {panel.get(), "panel"},
                             {root.get(), "root"},
                             {&engine.stage(), "stage"},
                             {cover.get(), "cover"}}) {
        // The name and the button pointer are captured by value because the loop variables are
        // gone when the touch arrives; the log is shared by reference.
        obj->addEventListener(Event::TOUCH, [&order, name = std::string(name), b = button.get()](Event& e) {
            auto& te = static_cast<TouchEvent&>(e);
            // Asks for the button's touch in its first phase, so later phases and touches on other
            // targets add nothing to the log.
            if (te.getTouch(b, TouchPhase::BEGAN))
                order.push_back(name);
        });
    }
    engine.handleTouch(0, TouchPhase::BEGAN, {50, 50});
    // The order runs from the target up through its parents. The cover is a sibling of the panel,
    // not a parent of the button, so it hears nothing.
    EXPECT_EQ(order, (std::vector<std::string>{"button", "panel", "root", "stage"}));

    // Outside the button: the stage itself is the target.
    int stageHits = 0;
    engine.stage().addEventListener(Event::TOUCH, [&](Event& e) {
        // The stage also hears events that climb from below, such as the button's ENDED, so the
        // target is compared to count just the touches on the stage itself.
        if (e.target() == &engine.stage())
            ++stageHits;
    });
    // The first touch is ended before the next begins, so the second BEGAN gets a hit test of its
    // own.
    engine.handleTouch(0, TouchPhase::ENDED, {50, 50});
    engine.handleTouch(0, TouchPhase::BEGAN, {150, 150});
    EXPECT_EQ(stageHits, 1);
}

TEST(Touches, HoverAndSingleTouchOnly)
{
    Engine engine(200, 100);
    auto root = std::make_shared<Sprite>();
    auto left = std::make_shared<Quad>(100, 100), right = std::make_shared<Quad>(100, 100);
    right->setX(100);
    root->addChild(left);
    root->addChild(right);
    engine.setRoot(root);
    std::vector<std::string> leftLog;
    left->addEventListener(Event::TOUCH, [&](Event& e) {
        auto& te = static_cast<TouchEvent&>(e);
        const Touch* t = te.getTouch(left.get());
        // No touch for this object means that the pointer has gone, logged as "left"; this is not
        // the name of a phase.
        leftLog.push_back(t ? toString(t->phase()) : "left");
    });
    engine.handleTouch(0, TouchPhase::HOVER, {10, 10});
    engine.handleTouch(0, TouchPhase::HOVER, {150, 10}); // leaves: left hears, without its touch
    EXPECT_EQ(leftLog, (std::vector<std::string>{"hover", "left"}));

    leftLog.clear();
    int rightBegan = 0;
    right->addEventListener(Event::TOUCH, [&](Event& e) {
        if (static_cast<TouchEvent&>(e).getTouch(right.get(), TouchPhase::BEGAN))
            ++rightBegan;
    });
    // The first finger lands on the left quad and stays down, which is why the second one is
    // dropped.
    engine.handleTouch(1, TouchPhase::BEGAN, {10, 10});
    engine.handleTouch(2, TouchPhase::BEGAN, {150, 10}); // multitouch off: ignored
    EXPECT_EQ(rightBegan, 0);
    EXPECT_EQ(leftLog, (std::vector<std::string>{"began"}));
}

TEST(Touches, MultitouchMarksTheOtherFingerStationary)
{
    Engine engine(200, 100);
    engine.setMultitouchEnabled(true);
    auto root = std::make_shared<Sprite>();
    auto pad = std::make_shared<Quad>(200, 100);
    root->addChild(pad);
    engine.setRoot(root);
    std::vector<std::pair<TouchPhase, TouchPhase>> phases;
    pad->addEventListener(Event::TOUCH, [&](Event& e) {
        auto touches = static_cast<TouchEvent&>(e).getTouches(pad.get());
        // The first BEGAN carries one touch and is skipped, so two entries remain from three
        // calls.
        if (touches.size() == 2)
            phases.emplace_back(touches[0]->phase(), touches[1]->phase());
    });
    engine.handleTouch(1, TouchPhase::BEGAN, {10, 10});
    engine.handleTouch(2, TouchPhase::BEGAN, {50, 10});
    engine.handleTouch(2, TouchPhase::MOVED, {60, 10});
    ASSERT_EQ(phases.size(), 2u);
    // Touches come in the order they began, so index 0 is finger 1. It turns from BEGAN to
    // STATIONARY once the other finger acts, and is still reported with it.
    EXPECT_EQ(phases[0], std::make_pair(TouchPhase::STATIONARY, TouchPhase::BEGAN));
    EXPECT_EQ(phases[1], std::make_pair(TouchPhase::STATIONARY, TouchPhase::MOVED));
}

TEST(Touches, TapAndDragHelpersGoThroughTheHitTest)
{
    Engine engine(400, 400);
    // Half-size viewport: a helper that mixed up stage and device coordinates would miss the
    // button.
    engine.setViewport(QRectF(0, 0, 200, 200));
    auto root = std::make_shared<Sprite>();
    auto button = std::make_shared<Quad>(100, 40);
    button->setPosition(150, 300);
    root->addChild(button);
    engine.setRoot(root);
    std::vector<TouchPhase> phases;
    QPointF last;
    button->addEventListener(Event::TOUCH, [&, b = button.get()](Event& e) {
        if (const Touch* t = static_cast<TouchEvent&>(e).getTouch(b)) {
            phases.push_back(t->phase());
            // Overwritten at every event, so after a gesture it holds the point of the last phase.
            last = t->getLocation(b);
        }
    });
    engine.tap(*button);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::ENDED}));
    // tap aims at the middle of the object: half of 100 and half of 40.
    EXPECT_NEAR(last.x(), 50, 1e-6);
    EXPECT_NEAR(last.y(), 20, 1e-6);
    phases.clear();
    // Points are in stage coordinates: (160, 310) lies on the button, which spans 150 to 250 by
    // 300 to 340. The 3 gives three MOVED phases, and the end lies at local y 100 - 300 = -200.
    engine.drag({160, 310}, {160, 100}, 3);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::BEGAN, TouchPhase::MOVED, TouchPhase::MOVED,
                                               TouchPhase::MOVED, TouchPhase::ENDED}));
    EXPECT_NEAR(last.y(), -200, 1e-6);
    phases.clear();
    // An invisible object fails the hit test, so even a tap aimed at it does not reach its
    // listener.
    button->setVisible(false);
    engine.tap(*button);
    EXPECT_TRUE(phases.empty());
}
