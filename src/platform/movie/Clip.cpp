/*
 * Runs one timeline: it keeps the display list of the current frame, moves it by ticks or jumps,
 * and nests a further clip for a placed sprite. Placement commands build the list first, the
 * frame's actions run on the finished list, and updateStream() then brings the streamed sound in
 * line. The live flag separates a frame that is really entered from one passed through or merely
 * shown. The player shared by the clips counts instances and drawing weight, and what exceeds the
 * budget is left out.
 */
#include "platform/movie/Clip.h"

#include "platform/movie/Player.h"

#include <algorithm>

namespace kp::movie {

void Admission::release()
{
    // Gives the weight back once: the cleared pointer makes a second release do nothing.
    if (player_)
        player_->draws -= int(n_);
    player_ = nullptr;
}

Clip::Clip(Player* player, const Timeline* timeline, std::string name, int nesting, bool live)
    : player_(player), timeline_(timeline), name_(std::move(name)), nesting_(nesting)
{
    ++player_->instances;
    bornAt_ = player_->tick;
    seek(1, live);
    if (live)
        runActions(1);
}

Clip::~Clip()
{
    // The children go first, while this clip is still known to the player; their destructors use
    // the player too.
    list_.clear();
    player_->forget(this);
    --player_->instances;
}

const std::string& Clip::currentLabel() const
{
    static const std::string none;
    // Finds the nearest label at or before the current frame: with labels on 1 and 5, frame 7
    // answers the one on 5.
    for (int f = current_; f >= 1; --f)
        if (!timeline_->frames[std::size_t(f - 1)].label.empty())
            return timeline_->frames[std::size_t(f - 1)].label;
    return none;
}

void Clip::play()
{
    if (playing_)
        return;
    playing_ = true;
    updateStream(true);
}

void Clip::stop()
{
    if (!playing_)
        return;
    playing_ = false;
    updateStream(false);
}

void Clip::gotoAndStop(int frame)
{
    playing_ = false;
    // Not live: the target's sounds and actions do not run, nor do the first actions of clips it
    // creates.
    seek(frame, false);
    updateStream(true);
    player_->changed();
}

void Clip::gotoAndPlay(int frame)
{
    playing_ = true;
    int before = current_;
    seek(frame, true);
    // A jump to the frame already shown does not run its actions again.
    if (current_ != before)
        runActions(current_);
    updateStream(true);
    player_->changed();
}

void Clip::gotoAndStop(const std::string& label)
{
    auto it = timeline_->labels.find(label);
    if (it != timeline_->labels.end())
        gotoAndStop(it->second);
}

void Clip::gotoAndPlay(const std::string& label)
{
    // An unknown label changes nothing, not even the playing state.
    auto it = timeline_->labels.find(label);
    if (it != timeline_->labels.end())
        gotoAndPlay(it->second);
}

Clip* Clip::getChildByName(const std::string& name) const
{
    for (const auto& [depth, inst] : list_)
        if (inst.clip && inst.name == name)
            return inst.clip.get();
    return nullptr;
}

void Clip::stopAll()
{
    playing_ = false;
    updateStream(false);
    for (auto& [depth, inst] : list_)
        if (inst.clip)
            inst.clip->stopAll();
}

void Clip::takeForRebuild(std::map<int, Instance>& pool)
{
    // Callers hand in an empty pool, so the swap leaves an empty display list to rebuild; clips
    // not claimed again are destroyed with the pool.
    pool.swap(list_);
    // Only the sprites' clips are taken back from the pool: what the rest weighed is free again.
    for (auto& [depth, inst] : pool)
        inst.admission = Admission();
}

void Clip::resetToStart(bool live)
{
    playing_ = true;
    std::map<int, Instance> pool;
    takeForRebuild(pool);
    current_ = 0;
    applyFrame(1, live, &pool);
    current_ = 1;
    if (live)
        runActions(1);
    updateStream(true);
}

void Clip::seek(int frame, bool live)
{
    // Clamping keeps a step past either end on the same frame, where the next test returns.
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == current_)
        return;
    // From frame 10 to 4, frames 1 to 4 are applied to an empty list, with 4 alone live; from 4 to
    // 7, frames 5, 6 and 7 are applied on top of the present one.
    if (frame < current_) {
        // Back: the display list as a fresh run to `frame` would have it.
        std::map<int, Instance> pool;
        takeForRebuild(pool);
        for (int f = 1; f <= frame; ++f)
            applyFrame(f, live && f == frame, &pool);
    } else {
        for (int f = current_ + 1; f <= frame; ++f)
            applyFrame(f, live && f == frame, nullptr);
    }
    current_ = frame;
}

void Clip::applyFrame(int frame, bool live, std::map<int, Instance>* pool)
{
    const Frame& fr = timeline_->frames[std::size_t(frame - 1)];
    const Movie& movie = *player_->movie;
    std::uint64_t index = 0;
    for (const PlaceCommand& p : fr.places) {
        ++index;
        if (p.remove) {
            list_.erase(p.depth);
            continue;
        }
        auto at = list_.find(p.depth);
        const bool exists = at != list_.end();
        // A new instance is needed for an empty depth, a plain placement, or a move that names
        // another character. A move naming the same character, or none, just updates the fields it
        // carries.
        const bool replace = p.characterId >= 0 && (!exists || !p.move || at->second.characterId != p.characterId);
        if (!exists && !replace)
            continue; // a change to an empty depth: nothing there to change
        if (replace) {
            const Character* c = movie.character(p.characterId);
            if (!c || c->kind == Character::FontKind || c->kind == Character::SoundKind ||
                c->kind == Character::BitmapKind)
                continue; // nothing drawable by that id
            Instance inst;
            // A move to another character inherits the old one's matrix, colour, name and the
            // rest, which the command may then override; a plain placement starts from defaults.
            if (exists && p.move) {
                inst.matrix = at->second.matrix;
                inst.color = at->second.color;
                inst.ratio = at->second.ratio;
                inst.name = at->second.name;
                inst.clipDepth = at->second.clipDepth;
            }
            inst.depth = p.depth;
            inst.characterId = p.characterId;
            // Identifies the command by frame and order: the second one in frame 3 gives 3 * 2^32
            // + 2, and a rebuild arrives at the same number.
            inst.placedBy = (std::uint64_t(frame) << 32) | index;
            if (c->kind == Character::SpriteKind) {
                if (nesting_ >= Limits::maxCloneDepth || player_->instances >= player_->movie->budget.instances)
                    continue; // too deep or too many: left out of the picture
                // The same placement seen again on a rebuild keeps its clip, started afresh.
                if (pool) {
                    auto old = pool->find(p.depth);
                    // Depth alone is not enough, since different frames may place different
                    // sprites there. Reuse keeps the Clip object itself, so pointers to it survive
                    // a jump back.
                    if (old != pool->end() && old->second.placedBy == inst.placedBy && old->second.clip) {
                        inst.clip = std::move(old->second.clip);
                        pool->erase(old);
                    }
                }
                if (inst.clip)
                    inst.clip->resetToStart(live);
            } else if (player_->admit(c->weight)) {
                inst.admission = Admission(player_, c->weight);
            } else {
                continue; // more than the movie may draw: left out of the picture
            }
            // emplace() does not overwrite an occupied depth, so the old instance is erased first,
            // after its fields have been copied.
            list_.erase(p.depth);
            at = list_.emplace(p.depth, std::move(inst)).first;
        }
        Instance& inst = at->second;
        if (p.hasMatrix)
            inst.matrix = p.matrix;
        if (p.hasColor)
            inst.color = p.color;
        if (p.ratio >= 0)
            inst.ratio = p.ratio;
        if (p.hasName)
            inst.name = p.name;
        if (p.clipDepth >= 0)
            inst.clipDepth = p.clipDepth;
        // Done after the fields are set, so a new clip is constructed with its final name.
        if (replace) {
            const Character* c = movie.character(inst.characterId);
            if (c->kind == Character::SpriteKind && !inst.clip)
                inst.clip = std::make_unique<Clip>(player_, c->sprite.get(), inst.name, nesting_ + 1, live);
            else if (inst.clip && p.hasName)
                inst.clip->name_ = inst.name;
        } else if (inst.clip && p.hasName) {
            inst.clip->name_ = inst.name;
        }
    }
    if (live)
        for (const SoundStart& s : fr.sounds)
            player_->startSound(s);
}

void Clip::runActions(int frame)
{
    // Actions run after the frame is built; a goto they make does not run the target's actions.
    const Frame& fr = timeline_->frames[std::size_t(frame - 1)];
    // fr stays the frame that was entered: if its actions are a goto to 10 and then Play, both run
    // and the clip plays on from 10.
    for (const FrameAction& a : fr.actions) {
        switch (a.op) {
        case FrameAction::Stop: playing_ = false; break;
        case FrameAction::Play: playing_ = true; break;
        case FrameAction::NextFrame:
            playing_ = false;
            seek(current_ + 1, false);
            break;
        case FrameAction::PrevFrame:
            playing_ = false;
            seek(current_ - 1, false);
            break;
        case FrameAction::GotoFrame:
            playing_ = false;
            seek(a.frame, false);
            break;
        case FrameAction::GotoLabel: {
            // With an unknown label the clip still stops, on the frame where it is.
            auto it = timeline_->labels.find(a.label);
            playing_ = false;
            if (it != timeline_->labels.end())
                seek(it->second, false);
            break;
        }
        }
    }
    if (!fr.actions.empty())
        updateStream(true);
}

void Clip::updateStream(bool jumped)
{
    bool active = playing_ && hasStreamSound() && current_ >= timeline_->firstStreamFrame &&
                  current_ <= timeline_->lastStreamFrame;
    // A stream holds a media player of its own while it sounds: it weighs much.
    if (active && !streamAdmission_) {
        if (player_->admit(Budget::streamWeight))
            streamAdmission_ = Admission(player_, Budget::streamWeight);
        else
            active = false; // too many at once: this one stays silent
    } else if (!active) {
        streamAdmission_ = Admission();
    }
    // An unchanged state needs no report, except that a jump restarts a running stream at its new
    // place. An ordinary step from frame 5 to 6 passes false and lets it run on; gotoAndPlay()
    // passes true.
    if (active == streamPlaying_ && !(active && jumped))
        return;
    if (active) {
        // The block of the current frame, or the next one after a frame without a block.
        int block = int(timeline_->stream.blocks.size());
        // With blocks on frames 4 and 6, a start on 5 takes the one on 6; with no later block, the
        // index stays one past the last.
        for (int f = current_; f <= totalFrames(); ++f)
            if (timeline_->frames[std::size_t(f - 1)].streamBlock >= 0) {
                block = timeline_->frames[std::size_t(f - 1)].streamBlock;
                break;
            }
        streamStartMs_ = timeline_->stream.blockStartMs(block);
        ++streamStarts_;
    }
    streamPlaying_ = active;
    player_->streamChanged(this);
}

void Clip::step(std::uint64_t tick)
{
    if (bornAt_ == tick)
        return; // made during this tick: it shows its first frame first
    if (playing_ && totalFrames() > 1) {
        // After the last frame the clip loops, entering frame 1 live. A timeline of one frame is
        // never restarted, so its actions do not repeat on every tick.
        if (current_ == totalFrames()) {
            resetToStart(true);
        } else {
            seek(current_ + 1, true);
            runActions(current_);
            // Out of the stream's frames it falls silent; within them it keeps running.
            updateStream(false);
        }
    }
    // Children step after this clip has moved, so those its new frame removed are not stepped.
    for (auto& [depth, inst] : list_)
        if (inst.clip)
            inst.clip->step(tick);
}

} // namespace kp::movie
