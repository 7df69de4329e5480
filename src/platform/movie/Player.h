#pragma once
// What one loaded movie shares among its clips: the movie, the frame clock,
// the instance budget, the sounds and the drawing caches.
#include "platform/movie/Clip.h"
#include "platform/movie/Movie.h"
#include "platform/runtime/Scheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace kp::movie {

class AudioOut;

struct PlayingSound {
    int soundId;
    std::int64_t endsAt; // Scheduler ms
    Admission admission;
};

class Player {
public:
    explicit Player(std::shared_ptr<const Movie> movie);
    ~Player();

    std::shared_ptr<const Movie> movie;
    std::unique_ptr<Clip> root;
    // Live clips, and the weight of what the clips draw and sound; the movie's budget bounds each.
    int instances = 0;
    int draws = 0;
    // Takes n of the drawing weight if it fits.
    bool admit(std::int64_t n);
    bool hasRoom(std::int64_t n) const { return n <= std::int64_t(movie->budget.instances) - draws; }
    std::uint64_t tick = 1;
    double pendingMs = 0;
    std::function<void()> changed;      // the picture must be drawn again

    void start();                       // builds the root at frame 1 and follows the frame ticks
    void stopAll();                     // every clip and sound
    void onFrame(double seconds);

    void startSound(const SoundStart& s);
    void streamChanged(Clip* clip);
    void forget(Clip* clip);
    std::vector<int> playingSounds() const;
    bool anyStreamPlaying() const;
    void logUnsupportedOnce();

    // Drawing caches, built on first use.
    struct MorphKey {
        int id, ratio;
        bool operator<(const MorphKey& o) const { return id != o.id ? id < o.id : ratio < o.ratio; }
    };
    struct BuiltMorph {
        std::vector<ShapeLayer> layers; // styles at the ratio, no edges
        BuiltShape built;
    };
    const BuiltMorph& morphAt(int id, const MorphShape& m, int ratio);
    // A bitmap under a colour transform; the last transform per bitmap is kept.
    const QImage& tinted(int id, const QImage& image, const ColorTransform& cx);

private:
    void expireSounds();
    Scheduler::Id frameListener_ = 0;
    std::vector<PlayingSound> sounds_;
    std::vector<Clip*> streaming_;
    std::map<MorphKey, BuiltMorph> morphs_;
    std::size_t morphEdges_ = 0;
    static constexpr std::size_t kMorphCacheEdges = 1u << 18;
    struct Tint {
        ColorTransform cx;
        QImage image;
    };
    std::map<int, Tint> tints_;
    std::unique_ptr<AudioOut> audio_;
    bool loggedUnsupported_ = false;
};

} // namespace kp::movie
