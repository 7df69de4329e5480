#pragma once
// An image that shows a sequence of textures at a frame rate. Add it to a
// juggler to animate it. A clip that does not loop stops on its last frame and
// dispatches Event::COMPLETE; a looping one dispatches COMPLETE at the end of
// each pass.
#include "platform/display/IAnimatable.h"
#include "platform/display/Image.h"

#include <vector>

namespace kp {

class MovieClip : public Image, public IAnimatable {
public:
    // Throws std::invalid_argument for an empty list or fps <= 0.
    MovieClip(std::vector<TexturePtr> textures, double fps = 12);

    void addFrame(TexturePtr texture, double duration = -1);
    void addFrameAt(int index, TexturePtr texture, double duration = -1);
    void removeFrameAt(int index); // the last frame cannot be removed
    TexturePtr getFrameTexture(int index) const;
    void setFrameTexture(int index, TexturePtr texture);
    double getFrameDuration(int index) const;
    void setFrameDuration(int index, double seconds);

    void play();
    void pause();
    void stop(); // pauses and goes back to the first frame

    int numFrames() const { return static_cast<int>(frames_.size()); }
    int currentFrame() const { return current_; }
    void setCurrentFrame(int index);
    double fps() const { return fps_; }
    void setFps(double fps); // all frames take 1 / fps seconds
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    bool isPlaying() const;
    // A clip that does not loop is complete on its last frame's end.
    bool isComplete() const { return !loop_ && currentTime_ >= totalTime() - kEpsilon; }
    double totalTime() const;
    double currentTime() const { return currentTime_; }

    void advanceTime(double seconds) override;

private:
    struct Frame {
        TexturePtr texture;
        double duration;
    };
    // Frame times come in whole milliseconds; a frame due within one is shown.
    static constexpr double kEpsilon = 1e-3;
    void showFrame(int index);
    double startOf(int index) const;

    std::vector<Frame> frames_;
    double fps_;
    double currentTime_ = 0;
    int current_ = 0;
    bool loop_ = true;
    bool playing_ = true;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

} // namespace kp
