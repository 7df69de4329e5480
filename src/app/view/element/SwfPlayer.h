#pragma once
// The animation cartoon ("cartoon.swf") full screen, on the movie loader. It
// waits at frame 1 with its bar up until the pupil taps play; the knob follows
// the picture clip's frame; the bar hides itself 2000 ms after it shows.
// A movie with a child clip `main_mc` plays it with its subtitles `zimu_mc`;
// any other plays its own timeline.
#include "app/view/element/CartoonPlayer.h"

#include <memory>
#include <string>

namespace kp::movie {
class Clip;
class MovieLoader;
}

class SwfPlayer : public CartoonPlayer {
public:
    static constexpr int HIDE_DELAY_MS = 2000;
    static constexpr int UNLOAD_DELAY_MS = 250;
    static constexpr int ENABLE_DELAY_MS = 1000;

    SwfPlayer();
    ~SwfPlayer() override;
    void loadAndPlay(const std::string& url) override;
    void unloadAndStop() override;
    void onPlayMcClick();
    void onPauseMcClick();

    // Holds a loaded animation (not while loading, nor once the back button is tapped).
    bool isLoaded() const;
    bool isLoading() const;
    bool hasFailed() const { return failed_; }
    kp::movie::MovieLoader* loader() const { return loader_.get(); }
    kp::movie::Clip* pictureClip() const;  // main_mc, else the timeline
    kp::movie::Clip* subtitleClip() const; // zimu_mc, or none
    QGraphicsItem* picture() const;
    bool isBarInPlayer() const;

    // The frame the knob at y stands for: (450 + y) / 875 of the frames, cut to
    // a whole number and at least 1.
    static int frameAt(double knobY, int totalFrames);

protected:
    int hideDelay() const override { return HIDE_DELAY_MS; }
    bool tapsToggleBar() const override { return tapsToggle_; }
    void onPlay() override { onPlayMcClick(); }
    void onPause() override { onPauseMcClick(); }
    void onBack() override;
    void onKnobPressed() override;
    void onKnobMoved(double fraction) override;
    void onKnobReleased() override;

private:
    void onLoaded();
    void onFailed(const std::string& reason);
    void joinBar();
    void clipsTo(int frame);
    void playClips();
    void stopClips();
    void startKnob();
    void stopKnob();
    std::unique_ptr<kp::movie::MovieLoader> loader_;
    std::uint64_t knobFrames_ = 0;
    bool tapsToggle_ = false;
    bool closing_ = false;
    bool failed_ = false;
};
