#pragma once
// The play-all bar at the foot of the sentence screen: plays the recording of
// the whole course. Its count of display frames times the recording's length;
// at the end the bus hears AudioEvent "playComplete". Dispatches "play",
// "pause", "resume" and "stop" on itself. Taps on its image or text start,
// pause or resume play-all; they are ignored while a row records.
#include "app/view/element/RingTiming.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace kp {
class Event;
class Image;
class Quad;
class Sound;
class TextRenderer;
}

class Foot : public kp::Sprite {
public:
    static constexpr const char* STOP = "stop";
    static constexpr const char* PLAY = "play";
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* RESUME = "resume";
    static constexpr double WIDTH = 640;
    static constexpr double HEIGHT = 88;

    Foot();
    ~Foot() override;

    void play(double ms);
    void pause();
    void resume();
    void stop();

    const std::string& status() const { return status_; }
    void setStatus(const std::string& status) { status_ = status; }
    double progress() const { return timing_.progress; }
    double step() const { return timing_.step; }
    double time() const { return timing_.time; }
    bool isLoading() const { return sound_ != nullptr; }

    kp::Image* playImage() const { return playAll_.get(); }
    kp::Image* pauseImage() const { return pauseAll_.get(); }
    kp::TextRenderer* label() const { return label_.get(); }

    // The course recording named by the unit's "map.xml"; empty when it names none.
    static std::string courseRecordingPath();

    void dispose() override;

private:
    void onTap(kp::Event& e);
    void startPlayAll();
    void showPlaying(bool playing);
    void startFrames();
    void stopFrames();

    std::string status_ = STOP;
    RingTiming timing_;
    std::shared_ptr<kp::Quad> bar_;
    std::shared_ptr<kp::Image> playAll_, pauseAll_;
    std::shared_ptr<kp::TextRenderer> label_;
    std::unique_ptr<kp::Sound> sound_;
};
