// The engine's statistics display: its figures after a second of frames on the
// manual clock, its place at the right bottom corner above later children.
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/StatsDisplay.h"
#include "platform/runtime/Scheduler.h"
#include "support/ScreenCheck.h"

#include <gtest/gtest.h>

namespace {

class Stats : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Scheduler::instance().reset();
        engine = std::make_unique<kp::Engine>(720, 1280);
        root = std::make_shared<kp::Sprite>();
        for (int i = 0; i < 3; ++i)
            root->addChild(std::make_shared<kp::Quad>(10, 10, 0xFF0000));
        engine->setRoot(root);
        engine->start();
    }
    void TearDown() override
    {
        engine.reset();
        kp::Scheduler::instance().reset();
    }
    std::unique_ptr<kp::Engine> engine;
    std::shared_ptr<kp::Sprite> root;
};

TEST_F(Stats, OffUntilShownThenFiguresOfTheLastSecond)
{
    screencheck::Paused paused; // its paints of the frame would count here
    EXPECT_EQ(engine->stats(), nullptr);
    engine->showStats(true);
    kp::StatsDisplay* stats = engine->stats();
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->framesPerSecond(), 0) << "no whole second yet";

    // Ten paints in one second of frames.
    for (int i = 0; i < 10; ++i) {
        root->getChildAt(0)->setX(i);
        engine->paintFrame();
        kp::Scheduler::instance().advance(100);
    }
    EXPECT_EQ(stats->framesPerSecond(), 60);
    EXPECT_EQ(stats->paintsPerSecond(), 10);
    EXPECT_EQ(stats->displayObjects(), 5) << "stage, root and three quads";
    EXPECT_GT(stats->memoryMegabytes(), 1.0);
    EXPECT_EQ(stats->text().rfind("FPS: 60\nPAINTS: 10/s\nOBJECTS: 5\nMEM: ", 0), 0u) << stats->text();

    // A second without paints, with two more objects.
    root->addChild(std::make_shared<kp::Quad>(10, 10));
    engine->stage().addChild(std::make_shared<kp::Quad>(10, 10)); // as a popup comes above everything
    kp::Scheduler::instance().advance(1000);
    EXPECT_EQ(stats->paintsPerSecond(), 0);
    EXPECT_EQ(stats->displayObjects(), 7);

    const QRectF place = stats->getBounds(&engine->stage());
    EXPECT_DOUBLE_EQ(place.right(), 720);
    EXPECT_DOUBLE_EQ(place.bottom(), 1280);
    EXPECT_EQ(engine->stage().getChildIndex(stats), engine->stage().numChildren() - 1) << "stays on top";
    EXPECT_FALSE(stats->touchable());

    engine->showStats(false);
    EXPECT_EQ(engine->stats(), nullptr);
    EXPECT_EQ(engine->stage().numChildren(), 2);
}

} // namespace
