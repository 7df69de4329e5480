#pragma once
// One timeline instance: the movie's root, or an instance of a sprite placed on
// a timeline. Its display list is what its frames have placed by the current
// frame. A child clip lives while its parent's display list holds it.
#include "platform/movie/Movie.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace kp::movie {

class Player;
class Clip;

// Drawing weight of the player's budget held by one thing on the stage; given back when it goes.
class Admission {
public:
    Admission() = default;
    Admission(Player* player, std::int64_t n) : player_(player), n_(n) {}
    Admission(Admission&& o) noexcept : player_(std::exchange(o.player_, nullptr)), n_(o.n_) {}
    Admission& operator=(Admission&& o) noexcept
    {
        if (this != &o) {
            release();
            player_ = std::exchange(o.player_, nullptr);
            n_ = o.n_;
        }
        return *this;
    }
    ~Admission() { release(); }
    explicit operator bool() const { return player_ != nullptr; }

private:
    void release();
    Player* player_ = nullptr;
    std::int64_t n_ = 0;
};

struct Instance {
    int depth = 0;
    int characterId = 0;
    QTransform matrix;
    ColorTransform color;
    int ratio = 0;
    std::string name;
    int clipDepth = 0;             // > 0: a mask for the depths above it up to this one
    std::uint64_t placedBy = 0;    // the placement that made it (frame, command)
    std::unique_ptr<Clip> clip;    // for sprites
    Admission admission;           // for the rest: the character's weight
};

class Clip {
public:
    Clip(Player* player, const Timeline* timeline, std::string name, int nesting, bool live);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    int currentFrame() const { return current_; } // from 1
    int totalFrames() const { return int(timeline_->frames.size()); }
    bool isPlaying() const { return playing_; }
    void play();
    void stop();
    void gotoAndStop(int frame);     // clamped to 1..totalFrames; going back rebuilds from frame 1
    void gotoAndPlay(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(const std::string& label);
    Clip* getChildByName(const std::string& name) const;
    const std::string& name() const { return name_; }
    const std::string& currentLabel() const;

    const std::map<int, Instance>& displayList() const { return list_; }
    const Timeline& timeline() const { return *timeline_; }

    // Stream sound that follows this clip's timeline.
    bool hasStreamSound() const { return timeline_->stream.present && timeline_->firstStreamFrame > 0; }
    bool streamSoundPlaying() const { return streamPlaying_; }
    double streamSoundStartMs() const { return streamStartMs_; } // where the current run started in the sound
    int streamSoundStarts() const { return streamStarts_; }

    // Internal: one frame tick of this clip and its children.
    void step(std::uint64_t tick);
    // Internal: stops this clip and every clip below it.
    void stopAll();

private:
    friend class Player;
    void seek(int frame, bool live);
    void applyFrame(int frame, bool live, std::map<int, Instance>* pool);
    void runActions(int frame);
    void updateStream(bool jumped);
    void resetToStart(bool live);
    void takeForRebuild(std::map<int, Instance>& pool);

    Player* player_;
    const Timeline* timeline_;
    std::string name_;
    int nesting_;
    int current_ = 0;
    bool playing_ = true;
    std::uint64_t bornAt_ = 0;
    bool streamPlaying_ = false;
    double streamStartMs_ = 0;
    int streamStarts_ = 0;
    Admission streamAdmission_;
    std::map<int, Instance> list_;
};

} // namespace kp::movie
