// The course list: rows from a real package, the way back, taps while a cartoon
// plays full screen, and scroll memory per unit and pupil.
#include "UnitsFixture.h"
#include "app/ane/SpeechAne.h"
#include "app/controller/CourseController.h"
#include "app/model/CourseModel.h"
#include "app/view/CourseView.h"
#include "app/view/element/FlvPlayer.h"
#include "app/view/element/SwfPlayer.h"
#include "platform/movie/Clip.h"
#include "platform/controls/Button.h"
#include "platform/controls/Header.h"
#include "platform/controls/List.h"
#include "platform/runtime/Device.h"
#include "platform/ext/ExtensionRegistry.h"

#include <QMediaPlayer>

namespace {

using unitstest::connected;
using unitstest::nativeCalls;

// Drives the course screen through its real model, view and controller, with rows that come from
// unit packages put in place by each test. SetUp builds the screen once and a test then replays an
// arrival, which sets the previous and current screen ids and updates the view. Taps go through
// the engine to the list's renderers, and their effects are read from the recorded navigation, the
// shared Statement and the two cartoon players. Statement is the state they all share, so a test
// that needs another unit or pupil must set it before the arrival.
class CourseList : public unitstest::UnitsFixture {
protected:
    void SetUp() override
    {
        UnitsFixture::SetUp();
        UiManager::init(root.get());
        model = std::make_shared<CourseModel>();
        controller = std::make_shared<CourseController>(model);
        view = std::make_shared<CourseView>(model, controller);
        root->addChild(view);
        Statement::getInstance().unitId = 102;
        Statement::getInstance().unitName = "Unit 2 My Family";
    }
    // Takes the screen down in the reverse order of SetUp: the view leaves the root and is
    // released before the controller it was built with, and the base fixture goes last.
    void TearDown() override
    {
        view->removeFromParent(true);
        view.reset();
        controller.reset();
        kp::Device::reset();
        UnitsFixture::TearDown();
    }
    // Only the last entry of road becomes the previous screen, so {"unitView", "sentenceView"}
    // arrives from the sentence screen. The recorded navigation is emptied before the update, so
    // later checks see just what follows this arrival.
    void arriveFrom(const std::vector<std::string>& road)
    {
        Framework::previousId = road.back();
        Framework::currentId = "courseView";
        nav.shown.clear();
        view->update();
        frames();
    }
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> out;
        for (const auto& row : model->courseVo().listCollection)
            out.push_back(row.value("name", std::string()));
        return out;
    }
    // A missing renderer fails the test but returns from this helper only; the caller's next lines
    // still run.
    void tapRow(int index)
    {
        view->list()->validate();
        kp::DisplayObject* r = view->list()->rendererAt(index);
        ASSERT_TRUE(r) << index;
        engine->tap(*r);
    }
    std::shared_ptr<CourseModel> model;
    std::shared_ptr<CourseController> controller;
    std::shared_ptr<CourseView> view;
};

TEST_F(CourseList, RowsOfARealPackageWithItsVideoAndTheWayBack)
{
    unpack(102);
    arriveFrom({"homeView"});
    EXPECT_EQ(view->header->title(), "Unit 2 My Family");
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"Lesson 1 Family Photos", "Lesson 2 A Busy Weekend", "Video"}));
    EXPECT_EQ(model->courseVo().listCollection[0]["progress"], 0);
    EXPECT_FALSE(UiManager::menu()->visible());
    engine->tap(*view->backButton());
    EXPECT_EQ(nav.shown, (std::vector<std::string>{"homeView"}));

    // Coming back from the sentence screen must not make the back button return there: it still
    // leads to the unit screen.
    arriveFrom({"unitView", "sentenceView"});
    engine->tap(*view->backButton());
    EXPECT_EQ(nav.shown, (std::vector<std::string>{"unitView"}));
}

TEST_F(CourseList, TapsOpenTheSentenceScreenOrPlayTheCartoonAndAreIgnoredFullScreen)
{
    unpack(102);
    arriveFrom({"unitView"});
    tapRow(0);
    EXPECT_EQ(nav.shown, (std::vector<std::string>{"sentenceView"}));
    EXPECT_EQ(Statement::getInstance().courseId, 10201);
    EXPECT_EQ(Statement::getInstance().coursePage, std::optional<std::string>("P10"));
    // Opening a course switches the list's touches off, while the selection is cleared at once.
    EXPECT_FALSE(view->list()->touchable());
    EXPECT_EQ(view->list()->selectedIndex(), -1);

    arriveFrom({"unitView"});
    tapRow(2);
    EXPECT_TRUE(nav.shown.empty());
    ASSERT_TRUE(UiManager::flvPlayer()->isLoaded());
    EXPECT_NE(UiManager::flvPlayer()->stream()->source().toString().toStdString().find("cartoon.flv"),
              std::string::npos);
    // Playing a cartoon leaves the list touchable, so the next tap is turned down because of the
    // full screen and not because the list is off.
    EXPECT_TRUE(view->list()->touchable());
    // Full screen: a tap on a course does nothing, and the row can be selected again later.
    tapRow(1);
    EXPECT_TRUE(nav.shown.empty());
    EXPECT_EQ(view->list()->selectedIndex(), -1);
    // Still the row tapped before: the ignored tap did not put "Lesson 2 A Busy Weekend" into
    // Statement.
    EXPECT_EQ(Statement::getInstance().courseName, std::optional<std::string>("Video"));
}

TEST_F(CourseList, ScrollPositionIsKeptPerUnitAndPupil)
{
    std::vector<std::string> names;
    // Twenty rows make the list longer than its screen; with a list that fits, the drag would
    // leave the position at 0.
    for (int i = 1; i <= 20; ++i)
        names.push_back("Course " + std::to_string(i));
    writeUnit(102, names, false, false);
    Statement::getInstance().studentId = 7;
    arriveFrom({"unitView"});
    const QRectF r = view->list()->getBounds(&engine->stage());
    // The finger moves 350 pixels up, from 200 below the list's centre to 150 above it, which
    // scrolls towards later rows. The frames after it give the scroll time to come to rest before
    // its position is read.
    engine->drag(QPointF(r.center().x(), r.center().y() + 200), QPointF(r.center().x(), r.center().y() - 150), 8);
    frames(60);
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.unitViewId, 102);
    EXPECT_EQ(s.studentLoginId, 7);
    ASSERT_GT(s.coursePosition, 0);
    // Kept before clean and the next arrival, so the restored position is compared with the one
    // the drag left. It is a whole number, hence the cut to int in the comparison.
    const int remembered = s.coursePosition;
    view->clean();
    arriveFrom({"unitView", "sentenceView"});
    EXPECT_EQ(int(view->list()->verticalScrollPosition()), remembered);
    // Another unit's list does not take that position.
    writeUnit(103, names, false, false);
    // The pupil stays 7 and the list is just as long, so the unit alone accounts for the position
    // going back to 0.
    Statement::getInstance().unitId = 103;
    view->clean();
    arriveFrom({"unitView"});
    EXPECT_EQ(view->list()->verticalScrollPosition(), 0);
}

// Records what the app asks the speech extension.
class FakeSpeech : public kp::NativeExtension {
public:
    // The vector is borrowed, not owned, and must outlive every call made through this extension.
    explicit FakeSpeech(std::vector<std::string>* calls) : calls_(calls) {}
    // Keeps the order and names of the calls but drops their arguments, and answers each with a
    // null value.
    kp::Value call(const std::string& name, const std::vector<kp::Value>&) override
    {
        calls_->push_back(name);
        return nullptr;
    }

private:
    std::vector<std::string>* calls_;
};

TEST_F(CourseList, BackFromTheSentenceScreenStopsItsAudio100MsLater)
{
    std::vector<std::string> calls;
    kp::ExtensionRegistry::registerNative(SpeechAne::EXTENSION_ID,
                                          [&calls](const std::string&) { return std::make_unique<FakeSpeech>(&calls); });
    SpeechAne::reset();
    unpack(102);
    arriveFrom({"sentenceView"});
    calls.clear();
    // With a delay of 100 ms this advances 40, so 88 ms have passed since the arrival and nothing
    // may be stopped yet. The next 20 ms make it 108, past the delay.
    advance(CourseView::STOP_AUDIO_DELAY_MS - 60); // arriveFrom ran 48 ms of frames
    EXPECT_TRUE(calls.empty());
    advance(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"StopPlayAudio"}));
    calls.clear();
    arriveFrom({"unitView"});
    advance(500);
    EXPECT_TRUE(calls.empty()) << "only after the sentence screen";
    // The registered factory holds a reference to the local calls vector, so it has to be
    // unregistered before this test returns.
    SpeechAne::reset();
    kp::ExtensionRegistry::unregisterNative(SpeechAne::EXTENSION_ID);
}

TEST_F(CourseList, APackageWithBothCartoonsPlaysTheAnimationRowAndTheVideoRowInTheirPlayers)
{
    unpack(501, 2, 5);
    Statement& st = Statement::getInstance();
    // Curriculum 2 and book 5 are the same numbers the package was unpacked with.
    st.curriculumId = 2;
    st.bookId = 5;
    st.unitId = 501;
    arriveFrom({"unitView"});
    // An assertion, because the next lines index rows 2 and 3.
    ASSERT_EQ(rowNames().size(), 4u);
    EXPECT_EQ(rowNames()[2], "Video");
    EXPECT_EQ(rowNames()[3], "Video");
    tapRow(2);
    SwfPlayer& swf = *UiManager::swfPlayer();
    EXPECT_TRUE(swf.isLoading()) << "the animation's row comes first";
    EXPECT_FALSE(UiManager::flvPlayer()->isLoaded());
    // The load finishes on the next turn of the manual clock, so advancing by zero is enough.
    advance(0);
    ASSERT_TRUE(swf.isLoaded());
    EXPECT_EQ(swf.pictureClip()->name(), "main_mc");
    // The player is unloaded directly and not through its back button, so the touches that playing
    // took away are given back by hand before the next row is tapped.
    swf.unloadAndStop();
    UiManager::enableView();
    arriveFrom({"unitView"});
    tapRow(3);
    EXPECT_TRUE(UiManager::flvPlayer()->isLoaded());
    // The second row, also named "Video", went to the video player and left the animation player
    // empty.
    EXPECT_EQ(swf.loader(), nullptr);
}

} // namespace
