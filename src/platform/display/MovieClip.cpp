/*
 * Plays a list of timed frames by swapping the texture of the underlying image. currentTime_ is
 * the position within one pass and current_ the frame on show; advanceTime() moves the time and
 * derives the frame from it, while setCurrentFrame() goes the other way. An advance changes
 * nothing while the clip is paused.
 */
#include "platform/display/MovieClip.h"

#include <stdexcept>

namespace kp {

MovieClip::MovieClip(std::vector<TexturePtr> textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()), fps_(fps)
{
    // An empty list has already thrown in the Image constructor, which rejects the null texture.
    // This check must precede addFrame(), which divides by fps_.
    if (fps <= 0)
        throw std::invalid_argument("MovieClip: fps must be above 0");
    for (auto& t : textures)
        addFrame(t);
}

void MovieClip::addFrame(TexturePtr texture, double duration) { addFrameAt(numFrames(), std::move(texture), duration); }

void MovieClip::addFrameAt(int index, TexturePtr texture, double duration)
{
    if (!texture)
        throw std::invalid_argument("MovieClip: texture cannot be null");
    if (index < 0 || index > numFrames())
        throw std::out_of_range("MovieClip: invalid frame index");
    // A negative duration means one frame at the current rate, 0.1 s at 10 fps; zero is kept as
    // given.
    frames_.insert(frames_.begin() + index, Frame{std::move(texture), duration < 0 ? 1.0 / fps_ : duration});
}

void MovieClip::removeFrameAt(int index)
{
    if (index < 0 || index >= numFrames())
        throw std::out_of_range("MovieClip: invalid frame index");
    if (numFrames() == 1)
        throw std::logic_error("MovieClip: a clip keeps at least one frame");
    frames_.erase(frames_.begin() + index);
    // Removing the last frame while it is shown moves the clip to the new last one. Otherwise the
    // index stays and may now name another frame, so the texture is set again either way.
    if (current_ >= numFrames())
        current_ = numFrames() - 1;
    showFrame(current_);
}

TexturePtr MovieClip::getFrameTexture(int index) const { return frames_.at(index).texture; }

void MovieClip::setFrameTexture(int index, TexturePtr texture)
{
    if (!texture)
        throw std::invalid_argument("MovieClip: texture cannot be null");
    frames_.at(index).texture = std::move(texture);
    if (index == current_)
        showFrame(current_);
}

double MovieClip::getFrameDuration(int index) const { return frames_.at(index).duration; }
void MovieClip::setFrameDuration(int index, double seconds) { frames_.at(index).duration = std::max(0.0, seconds); }

void MovieClip::setFps(double fps)
{
    if (fps <= 0)
        throw std::invalid_argument("MovieClip: fps must be above 0");
    fps_ = fps;
    // Durations set for single frames are overwritten. The time is then moved to the start of the
    // shown frame: frame 2 going from 10 to 20 fps moves from 0.2 s to 0.1 s.
    for (auto& f : frames_)
        f.duration = 1.0 / fps;
    currentTime_ = startOf(current_);
}

void MovieClip::play() { playing_ = true; }
void MovieClip::pause() { playing_ = false; }

void MovieClip::stop()
{
    playing_ = false;
    setCurrentFrame(0);
}

// playing_ stays true when a clip without looping completes, so completion is tested separately.
// Calling play() then does not rewind it; stop() or setCurrentFrame() does.
bool MovieClip::isPlaying() const { return playing_ && (loop_ || !isComplete()); }

double MovieClip::totalTime() const
{
    double t = 0;
    for (auto& f : frames_)
        t += f.duration;
    return t;
}

double MovieClip::startOf(int index) const
{
    double t = 0;
    for (int i = 0; i < index; ++i)
        t += frames_[i].duration;
    return t;
}

void MovieClip::setCurrentFrame(int index)
{
    if (index < 0 || index >= numFrames())
        throw std::out_of_range("MovieClip: invalid frame index");
    currentTime_ = startOf(index);
    showFrame(index);
}

void MovieClip::showFrame(int index)
{
    current_ = index;
    setTexture(frames_[index].texture);
}

void MovieClip::advanceTime(double seconds)
{
    if (!playing_ || seconds <= 0)
        return;
    const double total = totalTime();
    if (total <= 0)
        return;
    if (!loop_ && currentTime_ >= total - kEpsilon)
        return; // stands on its last frame
    currentTime_ += seconds;
    bool completed = false;
    if (currentTime_ >= total - kEpsilon) {
        completed = true;
        if (loop_) {
            // With three frames of 0.1 s, 0.25 plus 0.1 gives 0.35 and wraps to 0.05. A time of
            // 0.2995 already counts as the end and would wrap to -0.0005, hence the clamp to 0.
            currentTime_ -= total;
            if (currentTime_ < kEpsilon)
                currentTime_ = 0;
            while (currentTime_ >= total - kEpsilon) // a very long step
                currentTime_ -= total;
            currentTime_ = std::max(0.0, currentTime_);
        } else {
            currentTime_ = total;
        }
    }
    // The frame whose span holds the time.
    int frame = numFrames() - 1;
    if (loop_ || !completed) {
        double start = 0;
        for (int i = 0; i < numFrames(); ++i) {
            // The tolerance shows a frame slightly early: with frames of 0.1 s, a time of 0.0995
            // already selects frame 1.
            if (currentTime_ < start + frames_[i].duration - kEpsilon) {
                frame = i;
                break;
            }
            start += frames_[i].duration;
        }
    }
    if (frame != current_)
        showFrame(frame);
    // Dispatched last, so listeners find time and frame settled and may change the clip. One
    // advance sends at most one COMPLETE, even if it spans several passes.
    if (completed)
        dispatchEventWith(Event::COMPLETE);
}

} // namespace kp
