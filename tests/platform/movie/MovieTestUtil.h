/*
 * Drives a loader and the scheduler together so a test can look at the outcome directly. loadBytes
 * hooks the callbacks, hands over the bytes and turns the scheduler once; playFrames then moves
 * the same clock on. MovieTest resets that shared clock around each test.
 */
#pragma once
// Loads hand-made bytes into a loader on the manual clock.
#include "platform/movie/MovieLoader.h"
#include "platform/runtime/Scheduler.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace swftest {

struct Loaded {
    std::unique_ptr<kp::movie::MovieLoader> loader = std::make_unique<kp::movie::MovieLoader>();
    std::string error;
    bool completed = false;
    kp::movie::Clip* root() const { return loader->content(); }
};

inline std::unique_ptr<Loaded> loadBytes(const QByteArray& bytes)
{
    auto out = std::make_unique<Loaded>();
    // The callbacks keep this address, which stays valid when the unique_ptr is returned; it must
    // not outlive the Loaded it points to.
    Loaded* raw = out.get();
    raw->loader->onComplete = [raw] { raw->completed = true; };
    raw->loader->onError = [raw](const std::string& why) { raw->error = why; };
    raw->loader->loadBytes(bytes);
    kp::Scheduler::instance().advance(0);
    return out;
}

// Advances the clock by `frames` frames of a movie at `rate` frames per second.
inline void playFrames(int frames, double rate)
{
    // Rounds up to whole milliseconds: 1000 / 12 = 83.33 becomes 84, since 83 would fall short of
    // a frame.
    for (int i = 0; i < frames; ++i)
        kp::Scheduler::instance().advance(std::int64_t(1000.0 / rate + 0.999));
}

inline QRgb pixel(const QImage& img, int x, int y)
{
    return img.convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

// Channels within a tolerance (anti-aliasing, rounding).
inline bool near(QRgb a, QRgb b, int tol = 6)
{
    // Alpha counts too, so an expected qRgb value, with alpha 255, rejects a transparent pixel.
    return std::abs(qRed(a) - qRed(b)) <= tol && std::abs(qGreen(a) - qGreen(b)) <= tol &&
           std::abs(qBlue(a) - qBlue(b)) <= tol && std::abs(qAlpha(a) - qAlpha(b)) <= tol;
}

class MovieTest : public ::testing::Test {
protected:
    void SetUp() override { kp::Scheduler::instance().reset(); }
    void TearDown() override { kp::Scheduler::instance().reset(); }
};

} // namespace swftest

#define EXPECT_PIXEL(img, x, y, rgb) \
    EXPECT_TRUE(swftest::near(swftest::pixel(img, x, y), rgb)) \
        << "at (" << (x) << "," << (y) << ") got " << std::hex << swftest::pixel(img, x, y) << " want " << (rgb)
