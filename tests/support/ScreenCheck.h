#pragma once
// The screen a pupil sees, painted incrementally (the engine's frame, or the
// window's backing store with its native widgets), against a full repaint of
// the same tree, pixel for pixel. Every test binary runs it after each step
// (each advance of the manual clock and each tap through the engine's
// helpers) on the current engine, through its window when it has one; a
// difference fails the running test and leaves both pictures in
// <build>/screen-check/.
#include <gtest/gtest.h>

#include <QImage>

namespace kp {
class Engine;
class NativeWindow;
} // namespace kp

namespace screencheck {

// The engine's frame brought up to date, against its full repaint.
::testing::AssertionResult frameIsCurrent(kp::Engine& engine);
// The window as shown against a full repaint of its tree and overlays.
::testing::AssertionResult windowIsCurrent(kp::NativeWindow& window);
// Whichever of the two applies to the current engine (true without one).
::testing::AssertionResult screenIsCurrent();

// Where two pictures differ: how many pixels and their bounding box ("" when equal).
std::string difference(const QImage& shown, const QImage& repainted);

// Installs the check after each step (the test entry does, unless
// KELTURA_SCREEN_CHECK=off; the check's own test installs it always).
void installStepCheck(bool evenWhenTurnedOff = false);

// Holds the per-step check off while alive (tests of the check itself).
class Paused {
public:
    Paused();
    ~Paused();
    Paused(const Paused&) = delete;
    Paused& operator=(const Paused&) = delete;
};

} // namespace screencheck
