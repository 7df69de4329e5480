// Timelines: frames on the manual clock, named children, goto back and forth,
// frame actions, stream sound state and unloading.
#include "MovieTestUtil.h"
#include "SwfBytes.h"

#include "platform/runtime/Log.h"

#include <QGraphicsScene>

using namespace swftest;

namespace {

class MovieClip : public MovieTest {};

// Sprite 10, 3 frames: a red square at depth 1 that moves right, then a blue one at depth 2 instead.
QByteArray walkingSprite()
{
    return sprite(10, 3,
                  place(1, 1, 0, 0) + showFrame() + moveTo(1, 1000, 0) + showFrame() + remove(1) + place(2, 2, 0, 1000) +
                      showFrame());
}

QByteArray twoClipMovie(double rate = 12)
{
    QByteArray tags = rectShape(1, 0, 0, 400, 400, 0xff0000ff) + rectShape(2, 0, 0, 400, 400, 0x0000ffff) +
                      walkingSprite() + place(1, 10, 0, 0, "main_mc") + place(2, 10, 0, 2000, "zimu_mc") + showFrame();
    return swf(tags, 4000, 4000, rate);
}

TEST_F(MovieClip, ChildrenPlayOnTheClockAtTheMovieRate)
{
    auto m = loadBytes(twoClipMovie(10));
    ASSERT_TRUE(m->completed);
    kp::movie::Clip* main = m->root()->getChildByName("main_mc");
    kp::movie::Clip* zimu = m->root()->getChildByName("zimu_mc");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(zimu, nullptr);
    EXPECT_EQ(m->root()->getChildByName("nothing"), nullptr);
    EXPECT_EQ(main->name(), "main_mc");
    EXPECT_EQ(main->totalFrames(), 3);
    EXPECT_EQ(main->currentFrame(), 1);
    EXPECT_TRUE(main->isPlaying());
    kp::Scheduler::instance().advance(99);
    EXPECT_EQ(main->currentFrame(), 1); // 10 fps: not yet
    kp::Scheduler::instance().advance(2);
    EXPECT_EQ(main->currentFrame(), 2);
    zimu->stop();
    kp::Scheduler::instance().advance(100);
    EXPECT_EQ(main->currentFrame(), 3);
    EXPECT_EQ(zimu->currentFrame(), 2); // each plays on its own
    kp::Scheduler::instance().advance(100);
    EXPECT_EQ(main->currentFrame(), 1); // loops
    EXPECT_EQ(m->root()->getChildByName("main_mc"), main); // the root's one frame keeps its children
}

TEST_F(MovieClip, GotoShowsWhatTheTimelinePlacedByThatFrame)
{
    auto m = loadBytes(twoClipMovie());
    kp::movie::Clip* main = m->root()->getChildByName("main_mc");
    main->gotoAndStop(3);
    EXPECT_FALSE(main->isPlaying());
    EXPECT_EQ(main->displayList().count(1), 0u);
    ASSERT_EQ(main->displayList().count(2), 1u);
    QImage at3 = renderStage(*m->loader);
    EXPECT_PIXEL(at3, 10, 60, qRgb(0, 0, 255));
    EXPECT_PIXEL(at3, 10, 10, qRgb(255, 255, 255));

    main->gotoAndStop(2); // back: rebuilt from frame 1
    EXPECT_EQ(main->currentFrame(), 2);
    QImage back = renderStage(*m->loader);
    EXPECT_PIXEL(back, 60, 10, qRgb(255, 0, 0));
    EXPECT_PIXEL(back, 10, 10, qRgb(255, 255, 255));
    EXPECT_PIXEL(back, 10, 60, qRgb(255, 255, 255));

    auto fresh = loadBytes(twoClipMovie());
    fresh->root()->getChildByName("main_mc")->gotoAndStop(2);
    EXPECT_EQ(back, renderStage(*fresh->loader).copy()) << "back to 2 equals a fresh goto to 2";

    main->gotoAndStop(99);
    EXPECT_EQ(main->currentFrame(), 3);
    main->gotoAndStop(-4);
    EXPECT_EQ(main->currentFrame(), 1);
    main->gotoAndPlay(2);
    EXPECT_TRUE(main->isPlaying());
    playFrames(1, 12);
    EXPECT_EQ(main->currentFrame(), 3);
}

TEST_F(MovieClip, RebuildKeepsNoStaleChildState)
{
    // Root: 3 frames, a sprite placed on frame 1 that persists; going back restarts it as a rebuild would.
    QByteArray tags = rectShape(1, 0, 0, 400, 400, 0xff0000ff) + rectShape(2, 0, 0, 400, 400, 0x0000ffff) +
                      walkingSprite() + place(1, 10, 0, 0, "main_mc") + showFrame() + showFrame() + showFrame();
    auto m = loadBytes(swf(tags));
    m->root()->gotoAndStop(3);
    m->root()->getChildByName("main_mc")->gotoAndStop(3);
    m->root()->gotoAndStop(1);
    kp::movie::Clip* main = m->root()->getChildByName("main_mc");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->currentFrame(), 1);
    EXPECT_TRUE(main->isPlaying());
    auto fresh = loadBytes(swf(tags));
    EXPECT_EQ(renderStage(*m->loader), renderStage(*fresh->loader));
}

// PlaceObject2 with neither the move flag nor a character: a change with nothing to change
// at an empty depth, in the root and in a sprite's own timeline (the sanitizer build sees a
// read of a missing entry).
TEST_F(MovieClip, AChangeToAnEmptyDepthIsIgnored)
{
    Bits change;
    change.u8(0x04).u16(5).matrix(1, 1, 0, 0, 300, 0);
    const QByteArray nothing = tag(PlaceObject2, change);
    auto m = loadBytes(swf(rectShape(1, 0, 0, 400, 400, 0xff0000ff) + sprite(10, 1, nothing + place(1, 1) + showFrame()) +
                           place(1, 10, 0, 0, "main_mc") + nothing + showFrame()));
    ASSERT_TRUE(m->completed) << m->error;
    EXPECT_EQ(m->root()->displayList().size(), 1u);
    kp::movie::Clip* main = m->root()->getChildByName("main_mc");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->displayList().size(), 1u);
    EXPECT_EQ(main->displayList().count(5), 0u);
    EXPECT_PIXEL(renderStage(*m->loader), 10, 10, qRgb(255, 0, 0));
}

TEST_F(MovieClip, FrameActionsStopAndGoToLabels)
{
    Bits stop;
    stop.u8(0x07).u8(0);
    Bits again;
    again.u8(0x8c).u16(6).str("again").u8(0x06).u8(0); // go to the label, then play
    Bits jump;
    jump.u8(0x81).u16(2).u16(4).u8(0); // frame 5 (0-based 4): goes there and stops
    QByteArray loop = swf(showFrame() + label("again") + showFrame() + showFrame() + tag(DoAction, again) + showFrame());
    auto m = loadBytes(loop);
    kp::movie::Clip* root = m->root();
    EXPECT_EQ(root->totalFrames(), 4);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i) {
        playFrames(1, 12);
        seen.push_back(root->currentFrame());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 2, 3, 2, 3})); // frame 4's action sends it back to "again"
    EXPECT_EQ(root->currentLabel(), "again");

    auto s = loadBytes(swf(showFrame() + tag(DoAction, stop) + showFrame() + showFrame()));
    playFrames(5, 12);
    EXPECT_EQ(s->root()->currentFrame(), 2);
    EXPECT_FALSE(s->root()->isPlaying());

    auto g = loadBytes(
        swf(tag(DoAction, jump) + showFrame() + showFrame() + showFrame() + showFrame() + showFrame() + showFrame()));
    EXPECT_EQ(g->root()->currentFrame(), 5); // frame 1's action ran on load
    EXPECT_FALSE(g->root()->isPlaying());
    g->root()->gotoAndStop(1); // a goto from outside does not run the frame's script
    EXPECT_EQ(g->root()->currentFrame(), 1);
}

TEST_F(MovieClip, OtherScriptIsSkippedWithOneLogLine)
{
    Bits other;
    other.u8(0x96).u16(2).u8(0x08).u8(0).u8(0x1c).u8(0x96).u16(2).u8(0x08).u8(0).u8(0); // push, getVariable...
    kp::Log::startCapture();
    auto m = loadBytes(swf(tag(DoAction, other) + showFrame() + tag(DoAction, other) + showFrame()));
    playFrames(4, 12);
    auto lines = kp::Log::captured();
    kp::Log::stopCapture();
    ASSERT_TRUE(m->completed);
    int count = 0;
    for (const auto& l : lines)
        count += l.find("movie: skipped") != std::string::npos;
    EXPECT_EQ(count, 1);
}

// A stream sound of PCM blocks on frames 2..4 of sprite 10 (5 frames).
QByteArray streamingMovie()
{
    Bits head;
    head.u8(0x02).ub(3, 4).ub(1, 2).ub(1, 1).ub(0, 1).u16(441); // PCM little-endian, 11 kHz, 16-bit, mono
    Bits block;
    for (int i = 0; i < 441; ++i)
        block.u16(int(1000 * ((i / 20) % 2 ? 1 : -1)));
    QByteArray b = tag(SoundStreamBlock, block.bytes);
    QByteArray inner = tag(SoundStreamHead2, head) + showFrame() + b + showFrame() + b + showFrame() + b + showFrame() +
                       showFrame();
    return swf(sprite(10, 5, inner) + place(1, 10, 0, 0, "main_mc") + showFrame());
}

TEST_F(MovieClip, StreamSoundFollowsTheClip)
{
    auto m = loadBytes(streamingMovie());
    kp::movie::Clip* main = m->root()->getChildByName("main_mc");
    ASSERT_TRUE(main->hasStreamSound());
    main->gotoAndStop(1);
    EXPECT_FALSE(main->streamSoundPlaying());
    main->play();
    EXPECT_FALSE(main->streamSoundPlaying()); // frame 1 holds no block
    playFrames(1, 12);
    EXPECT_TRUE(main->streamSoundPlaying());
    EXPECT_DOUBLE_EQ(main->streamSoundStartMs(), 0);
    EXPECT_TRUE(m->loader->anySoundPlaying());
    main->stop();
    EXPECT_FALSE(main->streamSoundPlaying());
    EXPECT_FALSE(m->loader->anySoundPlaying());
    main->gotoAndPlay(4); // restarts where frame 4's block lies: two blocks in
    EXPECT_TRUE(main->streamSoundPlaying());
    EXPECT_NEAR(main->streamSoundStartMs(), 2 * 441 * 1000.0 / 11025, 1e-6);
    playFrames(1, 12);
    EXPECT_EQ(main->currentFrame(), 5);
    EXPECT_FALSE(main->streamSoundPlaying()); // past its last block
    main->gotoAndStop(3);
    EXPECT_FALSE(main->streamSoundPlaying());
}

TEST_F(MovieClip, UnloadStopsEveryClipAndSound)
{
    Bits snd;
    snd.u16(7).ub(3, 4).ub(1, 2).ub(1, 1).ub(0, 1).u32(11025);
    for (int i = 0; i < 11025; ++i)
        snd.u16(int((i % 50) * 300));
    Bits start;
    start.u16(7).u8(0);
    // An event sound that lasts a second from frame 1.
    auto m = loadBytes(swf(tag(DefineSound, snd) + tag(StartSound, start) + sprite(10, 5, QByteArray()) +
                           showFrame()));
    ASSERT_TRUE(m->completed);
    EXPECT_EQ(m->loader->playingSounds(), std::vector<int>{7});
    kp::Scheduler::instance().advance(500);
    EXPECT_EQ(m->loader->playingSounds(), std::vector<int>{7});

    auto s = loadBytes(streamingMovie());
    kp::movie::Clip* main = s->root()->getChildByName("main_mc");
    playFrames(1, 12);
    ASSERT_TRUE(main->streamSoundPlaying());
    QGraphicsScene scene;
    scene.addItem(s->loader->display());
    s->loader->unloadAndStop();
    EXPECT_EQ(s->loader->content(), nullptr);
    EXPECT_FALSE(s->loader->anySoundPlaying());
    EXPECT_TRUE(scene.items().isEmpty());
    m->loader->unloadAndStop();
    EXPECT_TRUE(m->loader->playingSounds().empty());
    kp::Scheduler::instance().advance(1000); // nothing left to tick
}

} // namespace
