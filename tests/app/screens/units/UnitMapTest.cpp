// The unit map: download icons, the accordion, the download road's checks and
// its end, scroll memory per book and pupil, and the unsynchronised mark.
#include "UnitsFixture.h"
#include "app/controller/UnitController.h"
#include "app/data/SentenceData.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/mobile/component/common/Avatar.h"
#include "app/mobile/component/common/WaitingPopup.h"
#include "app/model/UnitModel.h"
#include "app/view/UnitView.h"
#include "app/view/element/FlvPlayer.h"
#include "app/view/element/SwfPlayer.h"
#include "platform/movie/Clip.h"
#include "app/view/element/SyncHeaderButton.h"
#include "app/view/element/UnitItem.h"
#include "app/view/element/UnitTestItem.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/runtime/Device.h"
#include "extensions/expand/ExpandNative.h"
#include "platform/native/NativeWindow.h"
#include "support/ScreenCheck.h"

namespace {

using unitstest::connected;
using unitstest::nativeCalls;

// The fixture builds a real model, controller and view on the base fixture's stage, so tests drive
// the map by taps and read the results from the view, the popups, `nav.shown` and the `Statement`
// singleton. Tests prepare folders and database rows first and then call `update()`, which builds
// the rows from them.
class UnitMap : public unitstest::UnitsFixture {
protected:
    void SetUp() override
    {
        UnitsFixture::SetUp();
        UiManager::init(root.get());
        // The lambda reads the field at call time, so a test can assign `free` after set-up and
        // the next tap sees the new value. It captures `this` in a static member that outlives the
        // fixture, hence the replacement in TearDown.
        UnitView::freeBytes = [this] { return free; };
        model = std::make_shared<UnitModel>();
        controller = std::make_shared<UnitController>(model);
        view = std::make_shared<UnitView>(model, controller);
        root->addChild(view);
        Framework::showScreen("unitView");
        // Tests compare `nav.shown` with a complete list, so it has to start empty once the map
        // itself has been shown.
        nav.shown.clear();
    }
    void TearDown() override
    {
        // The view leaves the stage while the base fixture's root still exists; the base TearDown
        // runs last.
        view->removeFromParent(true);
        view.reset();
        controller.reset();
        // Replaces the lambda that holds this fixture's pointer with a constant 2^40 bytes, so a
        // later call cannot read a destroyed object.
        UnitView::freeBytes = [] { return std::int64_t(1) << 40; };
        kp::Device::reset();
        UnitsFixture::TearDown();
    }
    // Returns a borrowed pointer into the view's list, or null when no row has that id. `clean()`
    // empties that list, so look the unit up again after a rebuild instead of keeping the pointer.
    UnitItem* unit(int id) const
    {
        for (const auto& u : view->unitItems())
            if (u->data.value("id", 0) == id)
                return u.get();
        return nullptr;
    }
    // Names in row order; a row without a name gives an empty string, so the size still equals the
    // number of rows.
    std::vector<std::string> courseNames() const
    {
        std::vector<std::string> out;
        for (const auto& c : view->courseItems())
            out.push_back(c->data.value("name", std::string()));
        return out;
    }
    // Twenty more units in book 1 so that the list scrolls.
    void manyUnits()
    {
        // One INSERT for ids 110 to 129; the comma is skipped while `values` is still empty, which
        // is true for the first tuple alone. Call this before `update()`, as rows already built do
        // not change.
        std::string values;
        for (int i = 110; i < 130; ++i)
            values += std::string(values.empty() ? "" : ",") + "(" + std::to_string(i) + ", 1, 'Unit " +
                      std::to_string(i) + "', '')";
        sql("INSERT INTO unit (id, bookId, name, page) VALUES " + values);
    }
    // Ten times the minimum, so tests that are not about space pass the free space check.
    std::int64_t free = UnitView::MIN_FREE_BYTES * 10;
    std::shared_ptr<UnitModel> model;
    std::shared_ptr<UnitController> controller;
    std::shared_ptr<UnitView> view;
};

TEST_F(UnitMap, DownloadIconWhileTheFolderHasNoMapFile)
{
    // Of the three units, 101 has no folder, 102 is complete and 103 has a bare folder, so the
    // icon has to depend on the folder's contents and not on its existence.
    unpack(102);
    QDir().mkpath(unitFolder(103)); // a folder whose unpacking stopped early
    view->update();
    ASSERT_EQ(view->unitItems().size(), 3u);
    EXPECT_EQ(unit(101)->shownIcon(), UnitItem::DOWN);
    EXPECT_EQ(unit(102)->shownIcon(), UnitItem::EXPEND);
    EXPECT_EQ(unit(103)->shownIcon(), UnitItem::DOWN);
    // Closed units are 97 apart: 0, 97, 194.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(view->unitItems()[i]->y(), 97 * i);
    EXPECT_TRUE(UiManager::menu()->visible());
}

TEST_F(UnitMap, PupilNotSignedInGetsTheSignInPopupOnEveryUnit)
{
    unpack(102);
    view->update();
    EXPECT_EQ(view->avatar()->label(), "Keltura");
    engine->tap(*unit(102));
    EXPECT_EQ(topMessage(), "您尚未登录，请先登录！");
    // The tapped unit is stored even though the tap is refused, so the state's unit can differ
    // from the one that is open.
    EXPECT_EQ(Statement::getInstance().unitId, 102);
    EXPECT_EQ(Statement::getInstance().unitName, std::optional<std::string>("Unit 2 My Family"));
    EXPECT_TRUE(view->courseItems().empty());
    EXPECT_FALSE(unit(102)->isOpen());
    // Clears the sign-in popup so that the avatar tap is checked by itself.
    PopupManager::clearAll();
    engine->tap(*view->avatar());
    EXPECT_EQ(nav.shown, (std::vector<std::string>{"loginView"}));
}

TEST_F(UnitMap, DownloadedUnitOpensClosesAndHandsOverToAnother)
{
    signIn();
    unpack(102);
    // The two flags stand for the animation and the video, so this package has one course row and
    // nothing else.
    writeUnit(101, {"One"}, false, false);
    view->update();
    EXPECT_EQ(view->avatar()->label(), "pupil7");
    engine->tap(*unit(102));
    EXPECT_TRUE(unit(102)->isOpen());
    // The package's two courses, then its video.
    EXPECT_EQ(courseNames(), (std::vector<std::string>{"Lesson 1 Family Photos", "Lesson 2 A Busy Weekend", "Video"}));
    // Unit 102 sits at 97 and its first row starts 100 below its top, at 197. Rows step by 88,
    // which puts the third at 197 + 176 = 373.
    EXPECT_EQ(view->courseItems()[0]->y(), 97 + 100);
    EXPECT_EQ(view->courseItems()[2]->y(), 97 + 100 + 2 * 88);
    // Units below an open one move down by 85 for each row, not by the 88 between rows: 194 + 3 *
    // 85 = 449.
    EXPECT_EQ(unit(103)->y(), 97 * 2 + 85 * 3);
    engine->tap(*unit(101));
    EXPECT_TRUE(unit(101)->isOpen());
    EXPECT_FALSE(unit(102)->isOpen());
    EXPECT_EQ(unit(102)->shownIcon(), UnitItem::EXPEND);
    EXPECT_EQ(courseNames(), (std::vector<std::string>{"One"}));
    // Unit 101 is now open with one row, so unit 102 lies at 97 + 85 = 182, and its own rows no
    // longer push unit 103 down.
    EXPECT_EQ(unit(102)->y(), 97 + 85);
    engine->tap(*unit(101));
    EXPECT_FALSE(unit(101)->isOpen());
    EXPECT_TRUE(view->courseItems().empty());
    EXPECT_EQ(unit(102)->y(), 97);
    EXPECT_EQ(unit(103)->y(), 97 * 2);
}

TEST_F(UnitMap, CourseRowsInFileOrderThenTheAnimationThenTheVideo)
{
    signIn();
    struct Case {
        std::vector<std::string> courses;
        bool swf, flv;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {{"C1", "C2", "C3"}, true, true, {"C1", "C2", "C3", "Video", "Video"}},
        {{}, false, false, {}},
        {{"C1"}, true, false, {"C1", "Video"}},
    };
    for (const auto& c : cases) {
        // Removes the previous case's files; a leftover animation or video would add a row to the
        // next case.
        QDir(unitFolder(101)).removeRecursively();
        writeUnit(101, c.courses, c.swf, c.flv);
        // `update()` reopens the unit held in the state, and the tap below would then close it.
        Statement::getInstance().unitId = 0; // nothing reopens by itself
        view->update();
        engine->tap(*unit(101));
        // A package without courses or films still opens; it has zero rows and unit 102 stays at
        // 97.
        ASSERT_TRUE(unit(101)->isOpen());
        EXPECT_EQ(courseNames(), c.rows);
        // With five rows, for example, unit 102 moves to 97 + 425 = 522.
        EXPECT_EQ(unit(102)->y(), 97 + 85.0 * double(c.rows.size()));
        if (c.swf && c.flv) {
            const auto& rows = view->courseItems();
            // Both film rows are named "Video", so the file in `videoUrl` is what proves that the
            // animation comes before the video.
            EXPECT_NE(rows[3]->data.value("videoUrl", std::string()).find("cartoon.swf"), std::string::npos);
            EXPECT_NE(rows[4]->data.value("videoUrl", std::string()).find("cartoon.flv"), std::string::npos);
        }
    }
}

TEST_F(UnitMap, CourseTapOpensTheSentenceScreenAndAVideoRowPlaysItsFile)
{
    signIn();
    unpack(102);
    unpack(101);
    view->update();
    engine->tap(*unit(102));
    engine->tap(*view->courseItems()[1]);
    // A reference to the singleton, so the checks after later taps read the current state through
    // it.
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.courseId, 10202);
    EXPECT_EQ(s.courseName, std::optional<std::string>("Lesson 2 A Busy Weekend"));
    EXPECT_EQ(s.coursePage, std::optional<std::string>("P13"));
    EXPECT_EQ(nav.shown, (std::vector<std::string>{"sentenceView"}));

    engine->tap(*view->courseItems()[2]);
    // A film row is not a course: it sets the course id to 0 and takes the row's name as the
    // course name.
    EXPECT_EQ(s.courseId, 0);
    EXPECT_EQ(s.courseName, std::optional<std::string>("Video"));
    ASSERT_TRUE(UiManager::flvPlayer()->isLoaded());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::FULL_SCREEN_INTERACTIVE);
    EXPECT_FALSE(UiManager::menu()->touchable());
    // Playing went full screen and made the menu untouchable, so the player is stopped and the
    // view enabled again before the next tap on the map.
    UiManager::flvPlayer()->unloadAndStop();
    UiManager::enableView();

    // The animation row plays the package's animation in the other player.
    engine->tap(*unit(101));
    // Unit 101 has three courses and an animation, which makes index 3 the animation row.
    ASSERT_EQ(view->courseItems().size(), 4u);
    engine->tap(*view->courseItems()[3]);
    SwfPlayer& swf = *UiManager::swfPlayer();
    EXPECT_TRUE(swf.isLoading());
    EXPECT_FALSE(UiManager::flvPlayer()->isLoaded());
    EXPECT_EQ(kp::Device::displayState(), kp::Device::FULL_SCREEN_INTERACTIVE);
    EXPECT_FALSE(UiManager::menu()->touchable());
    // The animation is still loading when the tap returns; it counts as loaded after the clock has
    // been run, even by zero.
    advance(0);
    ASSERT_TRUE(swf.isLoaded()) << "the package's cartoon.swf did not load";
    EXPECT_EQ(swf.pictureClip()->name(), "main_mc");
    swf.unloadAndStop();
}

TEST_F(UnitMap, DownloadChecksNetworkThenFreeSpace)
{
    signIn();
    struct Case {
        bool online;
        std::int64_t bytes;
        std::string popup;
    };
    // The limit is inclusive: exactly MIN_FREE_BYTES leads to the confirmation, one byte less to
    // the space message.
    const std::vector<Case> cases = {
        {false, UnitView::MIN_FREE_BYTES, "请检查网络连接！"},
        {true, UnitView::MIN_FREE_BYTES - 1, "内存空间不足，请清理后再试！"},
        {true, UnitView::MIN_FREE_BYTES, "需要下载后才能使用，确定下载吗？"},
    };
    view->update();
    // One `update()` serves all cases because network and space are looked up at the tap, not when
    // the rows are built.
    for (const auto& c : cases) {
        // Without this the popups of earlier cases would pile up and the count of one below would
        // fail.
        PopupManager::clearAll();
        connected() = c.online;
        free = c.bytes;
        engine->tap(*unit(103));
        EXPECT_EQ(topMessage(), c.popup) << c.bytes;
        EXPECT_EQ(popups().size(), 1u);
    }
}

// A tap on another unit moves the app state's unit before its checks; when that
// unit's download does not happen, the open unit's course rows still open their
// own unit's courses (title and sentences of that unit).
TEST_F(UnitMap, ACourseRowOpensItsOwnUnitWhateverUnitWasTappedLast)
{
    signIn();
    // Unit 101 is unpacked and unit 102 is not, so a tap on 102 leads into the download checks
    // while 101 stays open.
    unpack(101);
    view->update();
    engine->tap(*unit(101));
    ASSERT_TRUE(unit(101)->isOpen());
    const std::string ownName = unit(101)->data.value("name", std::string());
    struct Case {
        const char* why;
        bool online;
        std::int64_t bytes;
        // The failing service needs two entries: the confirmation is accepted first, and the
        // failure message follows it.
        std::vector<std::pair<std::string, std::string>> popups; // each popup in turn and the button that closes it
    };
    const std::int64_t room = UnitView::MIN_FREE_BYTES;
    const std::string confirm = "需要下载后才能使用，确定下载吗？";
    const std::vector<Case> cases = {
        {"the confirmation cancelled", true, room, {{confirm, "取消"}}},
        {"offline", false, room, {{"请检查网络连接！", "确定"}}},
        {"no room", true, room - 1, {{"内存空间不足，请清理后再试！", "确定"}}},
        {"the service cannot be reached", true, room, {{confirm, "确定"}, {"下载失败，请重试！", "确定"}}},
    };
    kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:1"); // nothing listens there
    ServiceManager::init();
    const Statement& s = Statement::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        connected() = c.online;
        free = c.bytes;
        engine->tap(*unit(102));
        // The state has already moved to unit 102 here, which is what the course row must undo.
        EXPECT_EQ(s.unitId, 102);
        for (const auto& [message, button] : c.popups) {
            // Waits instead of checking once, since the failure message comes after the request
            // has failed.
            ASSERT_TRUE(waitFor([&] { return topMessage() == message; })) << topMessage();
            ASSERT_TRUE(tapLabel(button));
        }
        ASSERT_TRUE(popups().empty());
        ASSERT_TRUE(unit(101)->isOpen());
        nav.shown.clear();
        engine->tap(*view->courseItems()[0]);
        ASSERT_EQ(nav.shown, (std::vector<std::string>{"sentenceView"}));
        EXPECT_EQ(s.unitId, 101);
        EXPECT_EQ(s.unitName, std::optional<std::string>(ownName));
        EXPECT_EQ(s.courseId, 10101);
        // Looks up sentences with the ids now in the state; course 10101 paired with a stale unit
        // 102 would be a mixed key.
        const kp::Value sentences = SentenceData().getList(s.curriculumId, s.bookId, s.unitId, s.courseId);
        EXPECT_TRUE(sentences.is_array() && !sentences.empty()) << "the sentence screen's sentences";
    }
    // Puts the gateway setting back so that it does not carry over into later tests.
    kp::Settings::reset();
}

TEST_F(UnitMap, ScrollMemoryBelongsToTheBookAndThePupil)
{
    signIn();
    manyUnits();
    view->update();
    // The drag below covers 300 pixels, so the list must have more than that to scroll.
    ASSERT_GT(view->list()->maxVerticalScrollPosition(), 300);
    // A drag writes the position when the finger lifts.
    const QRectF r = view->list()->getBounds(&engine->stage());
    engine->drag(QPointF(r.center().x(), r.center().y() + 200), QPointF(r.center().x(), r.center().y() - 100), 8);
    // Gives the list time to come to rest before the stored position is read.
    frames(60);
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.classBookId, 1);
    EXPECT_EQ(s.studentLoginId, 7);
    EXPECT_GT(s.unitPosition, 0);
    // Copied into an int because `s` is a live reference and later steps can change the stored
    // value.
    const int remembered = s.unitPosition;
    view->clean();
    view->update();
    EXPECT_EQ(int(view->list()->verticalScrollPosition()), remembered);

    Statement::getInstance().studentId = 8; // another pupil
    view->clean();
    view->update();
    EXPECT_EQ(view->list()->verticalScrollPosition(), 0);
    // Back to pupil 7, so that the book alone differs from the remembered position's owner.
    Statement::getInstance().studentId = 7;
    Statement::getInstance().bookId = 2; // another book
    view->clean();
    view->update();
    EXPECT_EQ(view->list()->verticalScrollPosition(), 0);
}

TEST_F(UnitMap, ComingBackReopensTheUnitLastTapped)
{
    signIn();
    unpack(102);
    view->update();
    engine->tap(*unit(102));
    // Cleaning drops the rows but leaves the unit id in `Statement`, and the next `update()`
    // reopens the unit from it.
    view->clean();
    EXPECT_TRUE(view->unitItems().empty());
    view->update();
    EXPECT_TRUE(unit(102)->isOpen());
    EXPECT_EQ(view->courseItems().size(), 3u);
}

TEST_F(UnitMap, RedMarkFollowsTheBusAlsoWhileHidden)
{
    view->update();
    EXPECT_FALSE(view->syncButton()->isMarked());
    view->clean();
    // Sent while the map is cleaned, so the view's listener has to stay registered between
    // `clean()` and `update()`.
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::NEED));
    view->update();
    EXPECT_TRUE(view->syncButton()->isMarked());
    // The mark and `needSync` are separate flags: the bus sets the mark, while `update()` works
    // out `needSync`, so one can be true with the other false.
    EXPECT_TRUE(view->syncButton()->syncButton()->needSync() == false) << "update sets needSync from the times";
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::DONT_NEED));
    EXPECT_FALSE(view->syncButton()->isMarked());
}

TEST_F(UnitMap, SyncTapOfflineShowsTheNetworkPopup)
{
    signIn();
    connected() = false;
    view->update();
    frames();
    engine->tap(*view->syncButton()->button());
    EXPECT_EQ(topMessage(), "请检查网络连接！");
    // The network check comes before the turning starts, so an offline tap leaves the button
    // still.
    EXPECT_FALSE(view->syncButton()->syncButton()->isTurning());
}

TEST_F(UnitMap, DownloadEndWhileAnotherScreenIsShownWaitsForTheNextShowing)
{
    signIn();
    view->update();
    // Another screen becomes current while the map keeps its rows, so the event below reaches a
    // map that is built but not shown.
    Framework::showScreen("homeView");
    writeUnit(103, {"C1"}, false, false);
    Statement::getInstance().unitId = 103;
    // The end of a download is imitated by writing the files, setting the unit and sending the
    // event; no service is involved.
    Messager::getInstance().dispatchEvent(MsgBoxEvent(MsgBoxEvent::DOWN_LOAD_SUCCESS));
    EXPECT_EQ(unit(103)->shownIcon(), UnitItem::DOWN) << "not rebuilt behind another screen";
    view->clean();
    view->update();
    EXPECT_TRUE(unit(103)->isOpen());
}

using UnitMapDownload = unitstest::WithService<UnitMap>;

TEST_F(UnitMapDownload, ConfirmedDownloadRebuildsTheMapWithTheNewUnitOpen)
{
    signIn(1, "pupil1");
    unpack(102);
    view->update();
    engine->tap(*unit(102)); // open: stays open while the other unit downloads
    engine->tap(*unit(101));
    // Starting a download does not close the open unit; that happens at the rebuild, when unit 101
    // opens in its place.
    EXPECT_TRUE(unit(102)->isOpen());
    ASSERT_EQ(topMessage(), "需要下载后才能使用，确定下载吗？");
    int rebuilt = 0;
    Messager::getInstance().addEventListener(MsgBoxEvent::DOWN_LOAD_SUCCESS, [&](AppEvent&) { ++rebuilt; });
    ASSERT_TRUE(tapLabel("确定"));
    // The success event marks the end of the download, so the files and rows are checked after it
    // has arrived. The limit is in milliseconds, one minute here.
    ASSERT_TRUE(waitFor([&] { return rebuilt == 1; }, 60000));
    EXPECT_TRUE(QFile::exists(unitFolder(101) + "/map.xml"));
    ASSERT_EQ(view->unitItems().size(), 3u);
    EXPECT_TRUE(unit(101)->isOpen());
    EXPECT_FALSE(unit(102)->isOpen());
    EXPECT_EQ(view->courseItems().size(), 4u); // unit 101's three courses and its animation
}

// The real loading indicator in a shown window: the confirmation the tap
// closes goes from the whole window, not only from where the panel lies,
// while the indicator is up and after it hides.
TEST_F(UnitMapDownload, TheConfirmationGoesFromTheWholeWindowUnderTheLoadingIndicator)
{
    kx::ExpandNative::registerSide();
    ExpandFlexExtension::reset();
    kp::NativeWindow window(*engine, kp::Device::current(), false);
    window.show(); // the offscreen screen: a real backing store, partial repaints
    signIn(1, "pupil1");
    view->update();
    frames();
    engine->tap(*unit(101));
    ASSERT_EQ(topMessage(), "需要下载后才能使用，确定下载吗？");
    frames();
    int rebuilt = 0;
    Messager::getInstance().addEventListener(MsgBoxEvent::DOWN_LOAD_SUCCESS, [&](AppEvent&) { ++rebuilt; });
    {
        // The pause covers just the tap. Its scope ends before the explicit checks, which come
        // after Qt has painted.
        screencheck::Paused later; // checked below, once Qt has painted the panel's area
        ASSERT_TRUE(tapLabel("确定"));
    }
    EXPECT_EQ(topMessage(), "") << "closed at the tap";
    // The indicator is a native child widget of the window, found by its object name, not an item
    // on the stage.
    auto* panel = window.findChild<QWidget*>("loading");
    ASSERT_TRUE(panel && panel->isVisible()) << "the loading indicator is up";
    // Qt paints the panel's area before the next frame, as a platform's update may come.
    const auto qtPaintsNow = [&window] {
        QCoreApplication::processEvents(); // the panel lays out and marks its area
        // `sendEvent` delivers at once and does not take ownership, so the event may live on the
        // stack and the painting is finished when the lambda returns.
        QEvent request(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window, &request);
    };
    qtPaintsNow();
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    // Checks again after 30 more frames, because later partial repaints could bring back old
    // pixels while the indicator is up.
    frames(30);
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    ASSERT_TRUE(waitFor([&] { return rebuilt == 1; }, 30000));
    EXPECT_FALSE(panel->isVisible());
    qtPaintsNow(); // the area the panel uncovers
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    frames();
    EXPECT_TRUE(screencheck::windowIsCurrent(window));
    ExpandFlexExtension::reset();
}

TEST_F(UnitMapDownload, SyncTapTurnsTheButtonAndClosesTheWaitingPopupAfter10s)
{
    signIn(1, "pupil1");
    view->update();
    frames();
    engine->tap(*view->syncButton()->button());
    EXPECT_TRUE(view->syncButton()->syncButton()->isTurning());
    // The controller keeps the button that was tapped, the same object the view shows turning.
    EXPECT_EQ(controller->syncBtn, view->syncButton()->syncButton());
    PopupManager::showWaitingPopup(); // one more, as a slow answer would leave it
    const auto waiting = popups().size();
    ASSERT_GT(waiting, 0u);
    // Stops 10 ms short of the limit, where the popups must still be up; the next step of 20 ms
    // ends 10 ms past it.
    advance(UnitView::SYNC_WAIT_MS - 10);
    EXPECT_EQ(popups().size(), waiting);
    advance(20);
    // Checks the type and not an empty list, as other kinds of popup may be up by then; every
    // waiting popup must be gone, including the extra one.
    for (PopupBase* p : popups())
        EXPECT_EQ(dynamic_cast<WaitingPopup*>(p), nullptr) << "a waiting popup is still up";
}

} // namespace
