// The practice widgets on the display's frames: ring timing, the sound and
// record buttons' operations, and the score badge's bands and sounds.
#include "PracticeFixture.h"

#include "app/mobile/framework/util/TextureUtil.h"
#include "app/view/element/RecordCircleButton.h"
#include "app/view/element/RingTiming.h"
#include "app/view/element/ScoreCircle.h"
#include "app/view/element/SoundCircleButton.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/media/Sound.h"

using practicetest::callNames;
using practicetest::speechCalls;

namespace {

// What one whole run of a ring gave: entry i of both vectors belongs to update i, so their sizes
// equal updates.
struct Ring {
    int updates = 0;
    std::vector<int> frames;
    std::vector<double> progressAt; // before each growth
};

Ring runRing(double ms, double fps)
{
    RingTiming t;
    t.start(ms, fps);
    Ring r;
    // Frame and progress are noted before grow() moves them on, so the first entry is the state
    // right after start(). The update in which grow() reports the end is counted too. The cap ends
    // the loop for a timing that would not finish.
    do {
        r.frames.push_back(t.frame());
        r.progressAt.push_back(t.progress);
        ++r.updates;
    } while (!t.grow() && r.updates < 100000);
    return r;
}

class Widgets : public practicetest::PracticeFixture {
protected:
    void SetUp() override
    {
        PracticeFixture::SetUp();
        useSpeech(false);
    }
    // One display frame.
    void frame(int n = 1)
    {
        // Rings move by one step per update, so n frames have to be n calls and not one long
        // advance.
        for (int i = 0; i < n; ++i)
            engine->advanceTime(1.0 / 60);
    }
    // Puts the widget under root, where the engine's frames reach it, and hands the same pointer
    // back so that a test can build and attach in one expression.
    template <class T> std::shared_ptr<T> onStage(std::shared_ptr<T> w)
    {
        root->addChild(w);
        return w;
    }
    // Appends the type of each listed event to seen in the order of dispatch. The lambda copies
    // the pointer type, which stays valid because it points to a string literal.
    void eventsOf(kp::DisplayObject& w)
    {
        std::vector<std::string>* out = &seen;
        for (const char* type : {"play", "pause", "resume", "stop", "record", "parse"})
            w.addEventListener(type, [out, type](kp::Event&) { out->push_back(type); });
    }
    // Compares texture identity, not pixels, so it relies on getTexture() giving the same object
    // for the same name. A null image counts as not shown.
    static bool shows(const kp::Image* image, const char* texture)
    {
        return image && image->texture() == TextureUtil::getTexture(texture);
    }
    std::vector<std::string> seen;
};

} // namespace

TEST(RingTiming, CountsFramesNotTime)
{
    // 5 s at 60 fps are 300 steps of a third. Progress has to pass 100 to end the ring, which
    // takes update 301.
    Ring r = runRing(5000, 60);
    EXPECT_EQ(r.updates, 301);
    EXPECT_EQ(r.frames.front(), 0);
    EXPECT_EQ(r.frames.back(), 99);

    // 8 s at 25 fps are 200 steps. 0.5 has an exact binary form, so the sum has no rounding error:
    // update 201 still starts at exactly 100, and its growth ends the ring.
    r = runRing(8000, 25);
    EXPECT_EQ(r.updates, 201);
    EXPECT_DOUBLE_EQ(r.progressAt.back(), 100.0) << "step 0.5 reaches exactly 100";
    EXPECT_EQ(r.frames.back(), 99) << "frame capped at 99";

    r = runRing(0, 60);
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(r.frames, std::vector<int>{0});
}

TEST_F(Widgets, SoundButtonPlaysPausesResumesAndStopsAtTheEnd)
{
    auto b = onStage(std::make_shared<SoundCircleButton>(40, TextureUtil::getImage(AtlasEnum::ICON_EARPHONE)));
    eventsOf(*b);
    b->play(1000); // 60 frames
    EXPECT_TRUE(b->activeDisc()->visible());
    EXPECT_FALSE(b->idleDisc()->visible());
    EXPECT_TRUE(b->pauseIcon()->visible());
    EXPECT_FALSE(b->icon()->visible());
    frame(30);
    // A step is 100/60. An update draws before it grows, so the 30th draws 29 steps, 48.33 cut to
    // 48, while progress already stands at 50.
    EXPECT_EQ(b->shownFrame(), 48);
    EXPECT_NEAR(b->progress(), 50, 1e-9);

    b->pause();
    frame(20);
    EXPECT_NEAR(b->progress(), 50, 1e-9) << "paused rings stand still";
    EXPECT_TRUE(b->resumeIcon()->visible());
    EXPECT_FALSE(b->pauseIcon()->visible());

    b->resume();
    frame(20);
    EXPECT_NEAR(b->progress(), 50 + 20 * 100.0 / 60, 1e-9) << "resume goes on from where it stood";
    EXPECT_EQ(seen, (std::vector<std::string>{"play", "pause", "resume"}));

    // 30 frames before the pause, 20 after it and these 9 make 59 steps; the 20 paused frames do
    // not count.
    frame(9);
    EXPECT_TRUE(b->isRunning());
    frame(1); // the sum of 60 steps passes 100
    EXPECT_EQ(seen.back(), "stop");
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(b->shownFrame(), -1);
    EXPECT_TRUE(b->idleDisc()->visible());
    EXPECT_TRUE(b->icon()->visible());
    EXPECT_FALSE(b->resumeIcon()->visible() || b->pauseIcon()->visible());

    b->play(1000);
    frame(3);
    // Played while the first ring still runs. Progress is read before a further frame, so the
    // reset has to happen inside play() itself.
    b->play(1000);
    EXPECT_EQ(b->progress(), 0) << "a second play starts from 0";

    // A duration of 0: frame 0 for one frame, then "stop".
    seen.clear();
    b->play(0);
    frame(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"play", "stop"}));
}

TEST_F(Widgets, ReplayIconSitsRightOfCentre)
{
    auto icon = TextureUtil::getImage(AtlasEnum::ICON_PLAY);
    // The icon's place is read straight after construction, so the name has to be on the icon
    // before the button is built. With it the icon sits 3 further right than the earphone does.
    icon->setName(SoundCircleButton::PLAY_ICON_NAME);
    auto replay = std::make_shared<SoundCircleButton>(40, icon);
    auto earphone = std::make_shared<SoundCircleButton>(40, TextureUtil::getImage(AtlasEnum::ICON_EARPHONE));
    EXPECT_DOUBLE_EQ(replay->icon()->x(), 40 - 20 + 3);
    EXPECT_DOUBLE_EQ(earphone->icon()->x(), 40 - 20);
    EXPECT_DOUBLE_EQ(earphone->resumeIcon()->x(), 40 - 20 + 4);
}

TEST_F(Widgets, RecordButtonRingThenScoringAnimation)
{
    auto b = onStage(std::make_shared<RecordCircleButton>(40));
    eventsOf(*b);
    EXPECT_EQ(b->state(), RecordCircleButton::STOP);
    b->record(5000);
    frame(300);
    EXPECT_EQ(b->shownFrame(), 99);
    frame(1); // the 301st update ends the ring
    EXPECT_EQ(b->shownFrame(), -1);
    EXPECT_FALSE(b->isRunning());
    // The end of the ring changes neither the state nor the disc, and sends none of the events
    // listened for: the list at the end of this test has no entry between "record" and "parse".
    EXPECT_EQ(b->state(), RecordCircleButton::RECORD) << "stays recording until parse or stop";
    EXPECT_TRUE(b->activeDisc()->visible());

    b->parse();
    EXPECT_TRUE(b->scoringGroup()->visible());
    EXPECT_FALSE(b->icon()->visible());
    std::vector<int> shown;
    // 23 frames are two full cycles of 11 and the first frame of a third, so the wrap from 10 to 0
    // is seen twice.
    for (int i = 0; i < 23; ++i) {
        frame();
        const kp::DisplayObject* f = b->animationHolder()->getChildAt(0);
        // All 12 shared images are searched, so number 11 would be noticed if it appeared. An
        // unknown child adds nothing, which leaves shown too short and fails the comparison.
        for (int k = 0; k < 12; ++k)
            if (AnimationManager::parsings[k].get() == f)
                shown.push_back(k);
    }
    std::vector<int> expected;
    for (int i = 0; i < 23; ++i)
        expected.push_back(i % 11);
    EXPECT_EQ(shown, expected) << "frames 0 to 10 cycle; 11 is never shown";

    b->stop();
    EXPECT_EQ(b->state(), RecordCircleButton::STOP);
    EXPECT_FALSE(b->scoringGroup()->visible());
    EXPECT_EQ(b->animationHolder()->numChildren(), 0);
    EXPECT_TRUE(b->idleDisc()->visible() && b->icon()->visible());
    EXPECT_FALSE(b->isRunning());
    EXPECT_EQ(seen, (std::vector<std::string>{"record", "parse", "stop"}));
    // A shared frame that was shown is only detached: it still has its texture.
    EXPECT_TRUE(AnimationManager::parsings[0]->texture());
}

TEST_F(Widgets, ScoreBadgeBandsAndSounds)
{
    // What one score must give in both modes: the number on a coloured circle, and the icon. Each
    // mode has its own picture and its own sound.
    struct Band {
        int score;
        const char* number;
        const char* numberSound;
        const char* icon;
        const char* iconSound;
    };
    // Scores stand on both sides of each limit. The circles have three bands and the icons five,
    // so the sounds differ between modes: 80 plays "very_good" with the number but "good" with the
    // icon. 130 and -5 fall into the outermost bands.
    const std::vector<Band> bands = {
        {0, "circle-red", "try_again", "icon-score-5", "try_again"},
        {59, "circle-red", "try_again", "icon-score-5", "try_again"},
        {60, "circle-orange-yellow", "good", "icon-score-4", "not_bad"},
        {79, "circle-orange-yellow", "good", "icon-score-4", "not_bad"},
        {80, "circle-green", "very_good", "icon-score-3", "good"},
        {89, "circle-green", "very_good", "icon-score-3", "good"},
        {90, "circle-green", "very_good", "icon-score-2", "very_good"},
        {99, "circle-green", "very_good", "icon-score-2", "very_good"},
        {100, "circle-green", "very_good", "icon-score-1", "excellent"},
        {130, "circle-green", "very_good", "icon-score-1", "excellent"},
        {-5, "circle-red", "try_again", "icon-score-5", "try_again"},
    };
    auto badge = onStage(std::make_shared<ScoreCircle>(
        32.5, kp::TextFormat{UiManager::font, 30, ColorEnum::WHITE, false, false, "center"}));
    for (const Band& b : bands) {
        SCOPED_TRACE(b.score);
        // Cleared for each band, so that the list checked below holds just the two sounds of this
        // turn, number first and icon second.
        speechCalls().clear();
        DataManager::setIsShowIcon(false);
        badge->show(b.score, true);
        EXPECT_TRUE(shows(badge->image(), b.number));
        // The shown number is held to 0 to 100: 130 reads "100" and -5 reads "0".
        EXPECT_EQ(badge->text()->text(), std::to_string(std::clamp(b.score, 0, 100)));
        // The badge was built with radius 32.5, so its picture is 65 wide.
        EXPECT_DOUBLE_EQ(badge->image()->width(), 65);
        EXPECT_DOUBLE_EQ(badge->text()->y(), (65 - badge->text()->height()) / 2);

        DataManager::setIsShowIcon(true);
        // With false as the last argument the icon has its full width at once; the growth is
        // tested after the loop.
        badge->show(b.score, true, false);
        EXPECT_TRUE(shows(badge->image(), b.icon));
        EXPECT_FALSE(badge->text()->visible());
        EXPECT_DOUBLE_EQ(badge->image()->x(), 32.5);
        EXPECT_DOUBLE_EQ(badge->image()->width(), 65);
        EXPECT_EQ(callNames("PlayAudio"),
                  (std::vector<std::string>{Framework::storeDir + "/asset/" + b.numberSound + ".mp3",
                                            Framework::storeDir + "/asset/" + b.iconSound + ".mp3"}));
        EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(callNames("PlayAudio")[1])));
    }
    // Only one image at a time; without sound nothing plays.
    speechCalls().clear();
    // The icon mode is still on from the last band, so this shows an icon, now with growth and
    // without sound.
    badge->show(70, false, true);
    EXPECT_EQ(badge->numChildren(), 2);
    EXPECT_TRUE(callNames("PlayAudio").empty());
    // The icon grows from 1 to its size in 0.8 s.
    EXPECT_DOUBLE_EQ(badge->image()->width(), 1);
    // 24 frames are 0.4 s, half of the growth. The 30 after them bring it to 0.9 s, past its end.
    frame(24);
    EXPECT_GT(badge->image()->width(), 1);
    EXPECT_LT(badge->image()->width(), 65);
    frame(30);
    EXPECT_DOUBLE_EQ(badge->image()->width(), 65);
    // The mode is static and would carry over into later tests.
    DataManager::setIsShowIcon(false);
}

TEST_F(Widgets, SoundLengthOfTheUnitsMp3s)
{
    ASSERT_TRUE(kp::Sound::mp3DecoderPrepared());
    // Hides the fixture's member of the same name. It is declared before the Sound whose callbacks
    // refer to it, so it is destroyed after it.
    std::vector<std::string> seen;
    auto sound = std::make_unique<kp::Sound>();
    // The length is cut to tenths of a second, so "loaded 17" accepts 1700 ms up to just below
    // 1800 ms.
    sound->load(ContentFolder::unitFolder(1, 1, 101) + "/s1010104.mp3",
                [&seen](double ms) { seen.push_back("loaded " + std::to_string(int(ms / 100))); },
                [&seen](const std::string&) { seen.push_back("failed"); });
    ASSERT_TRUE(settle([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"loaded 17"}) << "about 1.7 s of speech";

    seen.clear();
    sound->load(Framework::storeDir + "/none.mp3", [&seen](double) { seen.push_back("loaded"); },
                [&seen](const std::string&) { seen.push_back("failed"); });
    EXPECT_TRUE(seen.empty()) << "reported later, as a load";
    ASSERT_TRUE(settle([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"failed"});

    // A Sound that goes before its answer calls nobody.
    seen.clear();
    // One file that would fail and one that exists, so that neither callback may come after the
    // Sound is gone.
    for (const char* file : {"/none.mp3", "/resource/curriculum_1_book_1_unit_101/c10101.mp3"}) {
        auto gone = std::make_unique<kp::Sound>();
        gone->load(Framework::storeDir + file, [&seen](double) { seen.push_back("loaded"); },
                   [&seen](const std::string&) { seen.push_back("failed"); });
        gone.reset();
    }
    // The condition never holds, so this waits out its whole limit and gives a late answer time to
    // arrive.
    settle([] { return false; }, 300);
    EXPECT_TRUE(seen.empty());
}
