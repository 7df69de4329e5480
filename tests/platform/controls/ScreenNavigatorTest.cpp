/*
 * Runs a screen navigator with a sliding stack transition, checking where screens stand during a
 * slide and which changes are reported. The fixture registers plain coloured screens and records
 * the active screen's id at each completed transition. Showing a new screen slides it in from the
 * right, while going back to a stacked one reverses the direction. Slides take 0.4 s of simulated
 * time, so tests advance the clock to look at the middle or the end.
 */
#include "ControlsFixture.h"

#include "platform/controls/ControlEvents.h"
#include "platform/controls/ScreenNavigator.h"
#include "platform/controls/ScreenSlidingStackTransition.h"

using namespace kp;

namespace kptest {

class ScreenNavigatorTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        nav = std::make_shared<ScreenNavigator>();
        for (const char* id : {"A", "B", "C"}) {
            auto s = std::make_shared<Sprite>();
            // A colour per screen lets a single pixel tell which one is showing.
            s->addChild(quad(640, 960, id[0] == 'A' ? 0xFF0000 : id[0] == 'B' ? 0x00FF00 : 0x0000FF));
            screens[id] = s;
            nav->addScreen(id, {s});
        }
        nav->setTransition(ScreenSlidingStackTransition(0.4, Transitions::EASE_IN_OUT));
        nav->addEventListener(ControlEvents::TRANSITION_COMPLETE,
                              [this](Event&) { notices.push_back(nav->activeScreenID()); });
        // The navigator itself is the root here, so screens fill the stage from its corner.
        engine->setRoot(nav);
    }
    std::shared_ptr<ScreenNavigator> nav;
    std::map<std::string, SpritePtr> screens;
    std::vector<std::string> notices;
};

TEST_F(ScreenNavigatorTest, FirstScreenShowsWithoutSlideAndIsReported)
{
    nav->showScreen("A");
    // Reported without advancing the clock, since there is no earlier screen to slide away.
    EXPECT_EQ(notices, std::vector<std::string>{"A"});
    EXPECT_DOUBLE_EQ(screens["A"]->x(), 0);
    EXPECT_EQ(screens["A"]->parent(), nav.get());
    EXPECT_EQ(pixel(320, 480), 0xFF0000u);
}

TEST_F(ScreenNavigatorTest, BackToAStackedScreenSlidesTheOldOneOutToTheRight)
{
    nav->showScreen("A");
    nav->showScreen("B");
    // B pushes in from the right, A leaves to the left.
    EXPECT_DOUBLE_EQ(screens["B"]->x(), 640);
    advance(200);
    EXPECT_GT(screens["B"]->x(), 0);
    EXPECT_LT(screens["B"]->x(), 640);
    EXPECT_LT(screens["A"]->x(), 0);
    // Halfway through the slide only A has been reported; B follows once the slide ends.
    EXPECT_EQ(notices.size(), 1u);
    advance(250);
    EXPECT_EQ(notices, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(screens["A"]->parent(), nullptr);
    EXPECT_DOUBLE_EQ(screens["B"]->x(), 0);

    nav->showScreen("A");
    EXPECT_DOUBLE_EQ(screens["A"]->x(), -640); // comes in from the left
    double lastB = screens["B"]->x();
    // Four steps of 80 ms make 320 ms, still within the 400 ms slide, so B must have moved at each
    // look.
    for (int i = 0; i < 4; ++i) {
        advance(80);
        EXPECT_GT(screens["B"]->x(), lastB); // B moves right
        lastB = screens["B"]->x();
    }
    advance(200);
    EXPECT_EQ(notices, (std::vector<std::string>{"A", "B", "A"}));
    EXPECT_EQ(screens["B"]->parent(), nullptr);
    // The removed screen is put back at 0, as the same object may be shown again.
    EXPECT_DOUBLE_EQ(screens["B"]->x(), 0);
    EXPECT_EQ(pixel(320, 480), 0xFF0000u);
}

TEST_F(ScreenNavigatorTest, ShowDuringASlideRunsAfterItAndEachChangeIsReportedOnce)
{
    nav->showScreen("A");
    nav->showScreen("B");
    advance(100);
    nav->showScreen("C");
    // C waits: B stays active until its own slide has finished.
    EXPECT_EQ(nav->activeScreenID(), "B");
    // Enough for the remaining 300 ms of B's slide and the 400 ms of C's.
    advance(1000);
    EXPECT_EQ(notices, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(nav->activeScreenID(), "C");
    EXPECT_EQ(nav->numChildren(), 1);
    // Showing the shown screen is no change.
    nav->showScreen("C");
    EXPECT_EQ(notices.size(), 3u);
    EXPECT_THROW(nav->showScreen("nope"), std::invalid_argument);
}

} // namespace kptest
