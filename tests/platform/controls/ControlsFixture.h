#pragma once
// A headless engine with a manual clock and a finger that goes through the
// engine's touch path (stage = device pixels, 640 x 960).
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Scheduler.h"

#include <gtest/gtest.h>
#include <memory>

namespace kptest {

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Scheduler::instance().reset();
        engine = std::make_unique<kp::Engine>(640, 960);
        root = std::make_shared<kp::Sprite>();
        engine->setRoot(root);
        engine->start();
    }
    void TearDown() override
    {
        root->dispose();
        engine.reset();
        kp::Scheduler::instance().reset();
    }

    void advance(int ms) { kp::Scheduler::instance().advance(ms); }
    void press(double x, double y) { engine->handleTouch(0, kp::TouchPhase::BEGAN, {x, y}); }
    void moveTo(double x, double y) { engine->handleTouch(0, kp::TouchPhase::MOVED, {x, y}); }
    void release(double x, double y) { engine->handleTouch(0, kp::TouchPhase::ENDED, {x, y}); }
    void tap(double x, double y)
    {
        press(x, y);
        advance(16);
        release(x, y);
    }
    // A finger moving from (x, y0) to (x, y1) in `steps` moves, `ms` apart, then lifted.
    void drag(double x, double y0, double y1, int steps = 10, int ms = 16, bool lift = true)
    {
        press(x, y0);
        for (int i = 1; i <= steps; ++i) {
            advance(ms);
            moveTo(x, y0 + (y1 - y0) * i / steps);
        }
        if (lift)
            release(x, y1);
    }
    static kp::DisplayObjectPtr quad(double w, double h, std::uint32_t color)
    {
        return std::make_shared<kp::Quad>(w, h, color);
    }
    // Colour (0xRRGGBB) of one pixel of the rendered stage.
    std::uint32_t pixel(int x, int y)
    {
        return engine->renderToImage().pixel(x, y) & 0xFFFFFF;
    }

    std::unique_ptr<kp::Engine> engine;
    std::shared_ptr<kp::Sprite> root;
};

} // namespace kptest
