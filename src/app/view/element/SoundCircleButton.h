#pragma once
// The earphone and replay button: a ring fills over a sound's length, with
// pause and resume. It times the sound only; its owner plays it and keeps the
// playing state. "stop" is dispatched also when the ring runs out.
#include "app/view/element/CircleButton.h"

class SoundCircleButton : public CircleButton {
public:
    static constexpr const char* PLAY = "play";
    static constexpr const char* PAUSE = "pause";
    static constexpr const char* RESUME = "resume";
    static constexpr const char* STOP = "stop";
    // An icon of this name sits 3 units right of centre.
    static constexpr const char* PLAY_ICON_NAME = "iconUserBtnPlay";

    SoundCircleButton(double r, std::shared_ptr<kp::Image> icon);

    void play(double ms);
    void pause();
    void resume();
    void stop();

    kp::Image* icon() const { return icon_.get(); }
    kp::Image* pauseIcon() const { return pauseIcon_.get(); }
    kp::Image* resumeIcon() const { return resumeIcon_.get(); }

    void dispose() override;

protected:
    void onFrame() override;

private:
    // Active disc with the pause icon (playing) or the resume icon (paused).
    void showPlaying(bool playing);

    std::shared_ptr<kp::Image> icon_, pauseIcon_, resumeIcon_;
};
