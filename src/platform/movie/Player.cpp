/*
 * Runs one movie: turns Scheduler time into steps of the root clip, tracks the event sounds and
 * streaming clips, and caches morph shapes and tinted bitmaps. start() makes the root clip before
 * it registers the frame listener; each tick then expires finished sounds, steps the clips up to
 * four times and calls changed once if anything stepped. Event sounds take their weight through
 * admit() and give it back through Admission objects. The AudioOut is made when a sound or stream
 * first needs it.
 */
#include "platform/movie/Player.h"

#include "platform/movie/AudioOut.h"
#include "platform/runtime/Log.h"

#include <algorithm>

namespace kp::movie {

Player::Player(std::shared_ptr<const Movie> m) : movie(std::move(m)) {}

// The listener goes first because its callback captures this. The clips are then destroyed while
// audio_ still exists.
Player::~Player()
{
    if (frameListener_)
        Scheduler::instance().removeFrameListener(frameListener_);
    stopAll();
    root.reset();
    audio_.reset();
}

void Player::start()
{
    if (movie->hasUnsupportedActions)
        logUnsupportedOnce();
    root = std::make_unique<Clip>(this, &movie->root, std::string(), 0, true);
    frameListener_ = Scheduler::instance().addFrameListener([this](double s) { onFrame(s); });
}

// Takes the weight but does not arrange its return: after true, the caller must hold an Admission
// for the same n, whose constructor charges nothing itself.
bool Player::admit(std::int64_t n)
{
    if (!hasRoom(n))
        return false;
    draws += int(n);
    return true;
}

void Player::logUnsupportedOnce()
{
    if (loggedUnsupported_)
        return;
    loggedUnsupported_ = true;
    Log::line("movie: skipped " + movie->unsupportedWhat + " and any other script beyond the frame actions");
}

void Player::stopAll()
{
    if (root)
        root->stopAll();
    for (const PlayingSound& s : sounds_)
        if (const Character* c = movie->character(s.soundId); c && c->sound && audio_)
            audio_->event(*c->sound, false);
    sounds_.clear();
    if (audio_)
        audio_->stopAll();
}

void Player::onFrame(double seconds)
{
    if (!root)
        return;
    expireSounds();
    const double frameMs = 1000.0 / std::clamp(movie->frameRate > 0 ? movie->frameRate : 12.0, 0.5, 120.0);
    pendingMs += seconds * 1000.0;
    // A movie frame shows on the tick nearest its time, not always on the one after it.
    const double early = 500.0 / Scheduler::instance().frameRate();
    int steps = 0;
    // The half tick of lead can leave pendingMs negative, which evens out later frames. At 60
    // ticks a second a 25 fps movie needs 40 ms: two ticks give 33.3 + 8.3, so it steps and
    // carries -6.7; the next step then takes three ticks.
    while (pendingMs + early >= frameMs) {
        pendingMs -= frameMs;
        if (++steps > 4) {
            pendingMs = 0; // a stalled app does not race to catch up
            break;
        }
        ++tick;
        root->step(tick);
    }
    if (steps && changed)
        changed();
}

void Player::startSound(const SoundStart& s)
{
    const Character* c = movie->character(s.soundId);
    if (!c || !c->sound)
        return;
    // Finished sounds go first, or they would still block a noMultiple start and hold their
    // weight.
    expireSounds();
    auto same = [&](const PlayingSound& p) { return p.soundId == s.soundId; };
    if (s.stop) {
        sounds_.erase(std::remove_if(sounds_.begin(), sounds_.end(), same), sounds_.end());
        if (audio_)
            audio_->event(*c->sound, false);
        return;
    }
    if (s.noMultiple && std::any_of(sounds_.begin(), sounds_.end(), same))
        return;
    // Each sounding event sound holds a media player: it counts as a stream does.
    if (!admit(Budget::streamWeight))
        return;
    std::int64_t length = std::int64_t(c->sound->durationMs() * s.loops);
    // At least 1 ms, because an entry whose endsAt equals now counts as finished. A 1500 ms sound
    // with 3 loops ends 4500 ms from now.
    sounds_.push_back({s.soundId, Scheduler::instance().now() + std::max<std::int64_t>(length, 1),
                       Admission(this, Budget::streamWeight)});
    if (!audio_)
        audio_ = std::make_unique<AudioOut>();
    audio_->event(*c->sound, true);
}

void Player::expireSounds()
{
    const std::int64_t now = Scheduler::instance().now();
    sounds_.erase(std::remove_if(sounds_.begin(), sounds_.end(), [&](const PlayingSound& p) { return p.endsAt <= now; }),
                  sounds_.end());
}

std::vector<int> Player::playingSounds() const
{
    const std::int64_t now = Scheduler::instance().now();
    std::vector<int> out;
    for (const PlayingSound& s : sounds_)
        if (s.endsAt > now)
            out.push_back(s.soundId);
    return out;
}

void Player::streamChanged(Clip* clip)
{
    auto it = std::find(streaming_.begin(), streaming_.end(), clip);
    if (clip->streamSoundPlaying()) {
        if (it == streaming_.end())
            streaming_.push_back(clip);
        if (!audio_)
            audio_ = std::make_unique<AudioOut>();
    } else if (it != streaming_.end()) {
        streaming_.erase(it);
    }
    // Sent even for a clip already listed, since the start position may have changed while the
    // stream kept playing.
    if (audio_)
        audio_->stream(clip, clip->timeline().stream, clip->streamSoundPlaying(), clip->streamSoundStartMs());
}

// streaming_ holds plain pointers, so a clip must be forgotten before it is destroyed.
void Player::forget(Clip* clip)
{
    streaming_.erase(std::remove(streaming_.begin(), streaming_.end(), clip), streaming_.end());
    if (audio_)
        audio_->forget(clip);
}

bool Player::anyStreamPlaying() const { return !streaming_.empty(); }

// The lookup uses only id and ratio, so an id must always come with the same m. The returned
// reference lasts until a later miss clears the cache. Ratio 13107 gives t = 0.2, so a line width
// going from 20 to 60 twips becomes 28.
const Player::BuiltMorph& Player::morphAt(int id, const MorphShape& m, int ratio)
{
    MorphKey key{id, ratio};
    auto it = morphs_.find(key);
    if (it != morphs_.end())
        return it->second;
    // A bounded cache of the ratios seen lately: by count, and by the edges it holds.
    if (morphs_.size() > 512 || morphEdges_ + m.startEdges.size() > kMorphCacheEdges) {
        morphs_.clear();
        morphEdges_ = 0;
    }
    morphEdges_ += m.startEdges.size();
    const double t = ratio / 65535.0;
    auto mix = [t](double a, double b) { return a + (b - a) * t; };
    auto mixColor = [&](const QColor& a, const QColor& b) {
        return QColor(int(mix(a.red(), b.red()) + 0.5), int(mix(a.green(), b.green()) + 0.5),
                      int(mix(a.blue(), b.blue()) + 0.5), int(mix(a.alpha(), b.alpha()) + 0.5));
    };
    auto mixMatrix = [&](const QTransform& a, const QTransform& b) {
        return QTransform(mix(a.m11(), b.m11()), mix(a.m12(), b.m12()), mix(a.m21(), b.m21()), mix(a.m22(), b.m22()),
                          mix(a.dx(), b.dx()), mix(a.dy(), b.dy()));
    };
    auto mixFill = [&](const FillStyle& a, const FillStyle& b) {
        FillStyle f = a;
        f.color = mixColor(a.color, b.color);
        f.matrix = mixMatrix(a.matrix, b.matrix);
        f.focal = mix(a.focal, b.focal);
        for (qsizetype i = 0; i < f.stops.size() && i < b.stops.size(); ++i)
            f.stops[i] = {std::clamp(mix(a.stops[i].first, b.stops[i].first), 0.0, 1.0),
                          mixColor(a.stops[i].second, b.stops[i].second)};
        // Gradient stops must ascend by position; the stable sort keeps two stops at one position
        // in order, so a hard colour edge does not flip.
        std::stable_sort(f.stops.begin(), f.stops.end(),
                         [](const QGradientStop& x, const QGradientStop& y) { return x.first < y.first; });
        return f;
    };
    BuiltMorph out;
    out.layers.resize(1);
    ShapeLayer& layer = out.layers[0];
    for (std::size_t i = 0; i < m.fills.size(); ++i)
        layer.fills.push_back(i < m.endFills.size() ? mixFill(m.fills[i], m.endFills[i]) : m.fills[i]);
    for (std::size_t i = 0; i < m.lines.size(); ++i) {
        LineStyle l = m.lines[i];
        if (i < m.endLines.size()) {
            const LineStyle& e = m.endLines[i];
            l.width = mix(l.width, e.width);
            l.color = mixColor(l.color, e.color);
            if (l.hasFill)
                l.fill = mixFill(l.fill, e.fill);
        }
        layer.lines.push_back(l);
    }
    // Rounds to whole twips. Edges that share a point in both the start and the end shape get the
    // same result, so contours stay joined.
    auto mi = [&](int a, int b) { return int(std::lround(mix(a, b))); };
    for (std::size_t i = 0; i < m.startEdges.size() && i < m.endEdges.size(); ++i) {
        const Edge& a = m.startEdges[i];
        const Edge& b = m.endEdges[i];
        Edge e = a;
        e.x0 = mi(a.x0, b.x0);
        e.y0 = mi(a.y0, b.y0);
        e.cx = mi(a.cx, b.cx);
        e.cy = mi(a.cy, b.cy);
        e.x1 = mi(a.x1, b.x1);
        e.y1 = mi(a.y1, b.y1);
        e.curve = a.curve || b.curve;
        layer.edges.push_back(e);
    }
    out.built = buildPaths(out.layers);
    // The built paths now hold the geometry, so the cached entry keeps only the layer's styles.
    layer.edges.clear();
    return morphs_.emplace(key, std::move(out)).first->second;
}

// Keeps one tint per id: another transform for the same id replaces the image an earlier reference
// points to. The lookup does not compare image, so an id must stand for one bitmap.
const QImage& Player::tinted(int id, const QImage& image, const ColorTransform& cx)
{
    if (cx.isIdentity())
        return image;
    auto it = tints_.find(id);
    if (it != tints_.end() && std::equal(cx.mul, cx.mul + 4, it->second.cx.mul) &&
        std::equal(cx.add, cx.add + 4, it->second.cx.add))
        return it->second.image;
    // Unpremultiplied first, since the transform treats alpha as a channel of its own and must see
    // colours not yet scaled by it.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QColor c = cx.apply(QColor::fromRgba(line[x]));
            line[x] = c.rgba();
        }
    }
    Tint& t = tints_[id];
    t.cx = cx;
    t.image = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return t.image;
}

} // namespace kp::movie
