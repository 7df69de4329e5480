#pragma once
// The engine's statistics display for developers: frames per second, paints per
// second, display objects on the stage and the process's resident memory. It
// counts the frames it is given and reads the engine's paint count, and writes
// new figures once a second; it stands at the stage's right bottom corner, above
// everything else there.
//
//   engine.showStats(true);                    // added to the stage
//   kp::Scheduler::instance().advance(1000);   // a second of frames
//   engine.stats()->framesPerSecond();          // 60 on the manual clock
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kp {

class Engine;
class Quad;
class TextField;

class StatsDisplay : public Sprite {
public:
    static constexpr double WIDTH = 200;
    static constexpr double HEIGHT = 96;

    explicit StatsDisplay(Engine& engine);

    // The figures of the last whole second (0 before the first).
    int framesPerSecond() const { return fps_; }
    int paintsPerSecond() const { return pps_; }
    int displayObjects() const { return objects_; }
    double memoryMegabytes() const { return memoryMb_; }
    const std::string& text() const;

    // Resident memory of this process in bytes (0 where it cannot be read).
    static std::int64_t residentBytes();

private:
    void onFrame(double seconds);
    void refresh();

    Engine& engine_;
    std::shared_ptr<Quad> background_;
    std::shared_ptr<TextField> field_;
    double elapsed_ = 0;
    int frames_ = 0;
    std::uint64_t paintsAtStart_ = 0;
    int fps_ = 0;
    int pps_ = 0;
    int objects_ = 0;
    double memoryMb_ = 0;
};

} // namespace kp
