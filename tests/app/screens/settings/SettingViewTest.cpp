// The settings screen through the touch path: its rows as the app state gives
// them, where each row and each value leads, the score-by-level switch kept in
// "brenlow", and the cache clearing.
#include "ScreenFixture.h"

#include "app/AppScreens.h"
#include "app/StartClass.h"
#include "app/controller/SettingController.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/DataManager.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/mobile/framework/util/getAppVersion.h"
#include "app/model/SettingModel.h"
#include "app/view/ProfileView.h"
#include "app/view/SettingView.h"
#include "platform/controls/TextRenderer.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/display/Image.h"
#include "platform/display/TouchPhase.h"

#include <QRectF>

#include <QDir>
#include <QFile>

namespace {

using screentest::expandCalls;
using screentest::Value;
using Ids = std::vector<std::string>;

// Drives a real SettingView, with its model and controller, through engine taps and compares what
// comes back with tables of cases. Rows take their content from the Statement singleton at the
// moment the screen is shown, so a test first changes Statement, then calls reshow(), then reads
// or taps. The results gather in three places: screens.shown for navigation, expandCalls() for
// native calls and opened for addresses. Each list must be emptied before the tap under test,
// because showing the screen adds entries too. Pointers to rows and their values hold for one
// showing.
class Settings : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function. Without this check the
        // screen would be built and shown after a failed database copy, with no navigator
        // installed yet.
        if (HasFatalFailure())
            return;
        // Set before the first showing, so that the telephone row has its text and its tel:
        // address from the start.
        kp::Settings::set(kp::Settings::TELEPHONE, "400-123-4567");
        view = makeView();
        show(ViewEnum::SETTING_VIEW);
    }
    // Registers the view in the navigator's map, which owns it; the returned pointer is good as
    // long as that entry stands. A second call replaces the entry and lets the earlier view go, so
    // that one must be taken off the root first.
    SettingView* makeView()
    {
        auto model = std::make_shared<SettingModel>();
        auto controller = std::make_shared<SettingController>(model);
        return add(ViewEnum::SETTING_VIEW, std::make_shared<SettingView>(model, controller));
    }
    kp::List& list() { return *view->list(); }
    // Shown again: the rows are made afresh.
    void reshow()
    {
        // No view is registered under this id, so the navigator only records it and the settings
        // view stays on the root. The rows go when show() ends the slide and the listeners run.
        show(ViewEnum::UNIT_VIEW);
        show(ViewEnum::SETTING_VIEW);
        // Drops the two ids just asked for, so a test can compare the whole vector with what its
        // own tap opened.
        screens.shown.clear();
    }
    // Needs a row that exists. A row with a text, a switch or no accessory at all gives false.
    static bool isArrow(kp::DefaultListItemRenderer* r) { return dynamic_cast<kp::Image*>(r->accessory()) != nullptr; }
    void signIn(int id = 11)
    {
        Statement::getInstance().studentId = id;
        reshow();
    }
    // Touches the accessory itself, while tapRow() aims near the row's left edge. The two reach
    // different handlers: a value answers by itself, a row through the list's selection.
    void tapValue(int index)
    {
        auto* value = row(list(), index)->accessory();
        ASSERT_NE(value, nullptr);
        engine->tap(*value);
    }

    // The switch of the rows shown now.
    kp::ToggleSwitch* toggle() { return dynamic_cast<kp::ToggleSwitch*>(row(list(), SettingView::SCORE)->accessory()); }

    // Not owned here: the navigator's map keeps the view alive. The restart test points it at a
    // second view, and list() and toggle() follow because they go through it on each call.
    SettingView* view = nullptr;
};

TEST_F(Settings, ElevenRowsInOrderUnderTheHeaderWithTheMenuOnItsTab)
{
    // The position in this table is the row number that the other tests use: 4 is the switch, 7
    // the telephone, 8 the cache, 9 the version.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"icon-profile", "我的资料"},  {"icon-book", "我的书架"},     {"icon-school", "我的学校"},
        {"icon-class", "我的班级"},    {"icon-score", "得分按等级显示"}, {"icon-feedback", "常见问题"},
        {"icon-message", "在线反馈"},  {"icon-phone", "电话反馈"},     {"icon-clean", "清空缓存"},
        {"icon-version", "当前版本"},  {"icon-avatar", "关于我们"},
    };
    // Fatal, because the loop below reads items 0 to 10 without asking again.
    ASSERT_EQ(list().dataProvider()->length(), 11);
    for (int i = 0; i < 11; ++i) {
        const Value& item = list().dataProvider()->getItemAt(i);
        EXPECT_EQ(item["icon"], expected[i].first) << i;
        EXPECT_EQ(item["label"], expected[i].second) << i;
    }
    EXPECT_EQ(view->header->title(), "设置");
    EXPECT_TRUE(view->header->leftItems().empty()) << "no back button";
    EXPECT_DOUBLE_EQ(list().y(), 88);
    // 1280 / 1.125 is about 1137.78; taking 88 above the list and 88 below it leaves about 961.78.
    // The tolerance covers the endless fraction.
    EXPECT_NEAR(list().height(), 1280 / 1.125 - 88 - 88, 0.01);
    ASSERT_NE(UiManager::menu(), nullptr);
    EXPECT_TRUE(UiManager::menu()->visible());
    EXPECT_EQ(UiManager::menu()->selectedIndex(), 2);
    // The base SetUp empties expandCalls() before makeView() runs, so the count includes
    // construction. It is read again after a second showing, where it must still be 1.
    EXPECT_EQ(expandCount("FeedbackInit"), 1) << "the feedback screen is prepared once, at construction";
    show(ViewEnum::UNIT_VIEW);
    EXPECT_EQ(list().dataProvider()->length(), 0) << "leaving removes the rows";
    show(ViewEnum::SETTING_VIEW);
    EXPECT_EQ(list().dataProvider()->length(), 11);
    EXPECT_EQ(expandCount("FeedbackInit"), 1);
}

TEST_F(Settings, RightEndsFollowTheAppState)
{
    struct Case {
        const char* name;
        std::function<void(Statement&)> set;
        int row;
        std::string value; // "" : the arrow
    };
    // Gives an optional that holds a value, so text("") is a name that is present but empty,
    // unlike the name left unset by the case that sets just the book id.
    auto text = [](const char* t) { return std::optional<std::string>(t); };
    // Ids of 0 and -1 both count as none, and then a name left in the state is ignored. A class
    // name needs at least three characters, counted as characters and not bytes: 一班 takes six
    // bytes in UTF-8 but counts as two and gives 加入班级, while 102 counts as three and is shown.
    const std::vector<Case> cases = {
        {"book with a name", [&](Statement& s) { s.bookId = 5; s.bookName = text("英语三年级上册"); }, 1, "英语三年级上册"},
        {"book, empty name", [&](Statement& s) { s.bookId = 5; s.bookName = text(""); }, 1, "课本选择"},
        {"book, no name", [](Statement& s) { s.bookId = 5; }, 1, "课本选择"},
        {"no book", [&](Statement& s) { s.bookId = 0; s.bookName = text("旧书"); }, 1, ""},
        {"book id below 0", [](Statement& s) { s.bookId = -1; }, 1, ""},
        {"school with a name", [&](Statement& s) { s.schoolId = 9; s.schoolName = text("实验小学"); }, 2, "实验小学"},
        {"school, empty name", [&](Statement& s) { s.schoolId = 9; s.schoolName = text(""); }, 2, "选择学校"},
        {"no school (-1)", [&](Statement& s) { s.schoolId = -1; s.schoolName = text("实验小学"); }, 2, ""},
        {"school id 0", [](Statement& s) { s.schoolId = 0; }, 2, ""},
        {"class number of one character", [&](Statement& s) { s.className = text("3"); }, 3, "加入班级"},
        {"class number of two characters", [&](Statement& s) { s.className = text("12"); }, 3, "加入班级"},
        {"two Chinese characters", [&](Statement& s) { s.className = text("一班"); }, 3, "加入班级"},
        {"joined class", [&](Statement& s) { s.className = text("三年级2班"); }, 3, "三年级2班"},
        {"three characters", [&](Statement& s) { s.className = text("102"); }, 3, "102"},
        {"no class", [](Statement&) {}, 3, "加入班级"},
        {"telephone setting", [](Statement&) {}, 7, "400-123-4567"},
        {"version", [](Statement&) {}, 9, "V" + getAppVersion()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a clean state, so the book or school of the one before cannot show
        // through. The order matters: reset, set, then reshow, which reads the state.
        Statement::getInstance().reset();
        c.set(Statement::getInstance());
        reshow();
        auto* r = row(list(), c.row);
        ASSERT_NE(r, nullptr);
        // valueOf() gives "" for an arrow but also for a row without any accessory, so comparing
        // texts would not prove the arrow; the image itself is checked.
        if (c.value.empty())
            EXPECT_TRUE(isArrow(r));
        else
            EXPECT_EQ(valueOf(list(), c.row), c.value);
    }
    for (int arrowRow : {0, 5, 6, 8, 10})
        EXPECT_TRUE(isArrow(row(list(), arrowRow))) << arrowRow;
    EXPECT_NE(dynamic_cast<kp::ToggleSwitch*>(row(list(), 4)->accessory()), nullptr);
}

TEST_F(Settings, LongSchoolNameWrapsInItsColumn)
{
    Statement& s = Statement::getInstance();
    s.schoolId = 9;
    s.schoolName = "北京市海淀区第一实验小学"; // 12 characters: one line
    reshow();
    auto* shortName = dynamic_cast<kp::TextRenderer*>(row(list(), 2)->accessory());
    ASSERT_NE(shortName, nullptr);
    // Copied as numbers, since shortName is not to be used after the next reshow().
    const double oneLine = shortName->height();
    const double oneLineY = shortName->y(); // the row's values are made anew on the next showing
    s.schoolName = "北京市海淀区中关村第一实验小学"; // 15 characters
    reshow();
    auto* longName = dynamic_cast<kp::TextRenderer*>(row(list(), 2)->accessory());
    ASSERT_NE(longName, nullptr);
    EXPECT_DOUBLE_EQ(longName->width(), SettingView::SCHOOL_COLUMN);
    // The factor lies between one line (1) and two (about 2), so the check does not hang on exact
    // font metrics.
    EXPECT_GT(longName->height(), oneLine * 1.5) << "two lines";
    EXPECT_LT(longName->y(), oneLineY) << "set higher in the row";
    // Moving the text up must not push it out of the row at either end.
    EXPECT_GE(longName->y(), 0);
    EXPECT_LE(longName->y() + longName->height(), row(list(), 2)->height());
}

// Higher goes by the name's length: a name of 14 or more characters that fits
// on one line stands higher too, one of 13 does not.
TEST_F(Settings, ASchoolNameOfMoreThanThirteenCharactersStandsHigher)
{
    Statement& s = Statement::getInstance();
    s.schoolId = 9;
    // Returns the rectangle by value, so results of several showings can be compared after their
    // renderers are replaced. The check inside is an EXPECT because a fatal assertion needs a
    // function that returns nothing.
    auto shown = [&](const char* name) {
        s.schoolName = name;
        reshow();
        auto* value = dynamic_cast<kp::TextRenderer*>(row(list(), 2)->accessory());
        EXPECT_NE(value, nullptr) << name;
        return value ? QRectF(value->x(), value->y(), value->width(), value->height()) : QRectF();
    };
    // The names have 13, 14 and 21 characters and no Chinese text. The last two must stand at the
    // same height, so passing the limit moves the text by a fixed step, not by an amount that
    // grows with the length.
    const QRectF thirteen = shown("Hill School 1");
    const QRectF fourteen = shown("Hill School 12");
    const QRectF twenty = shown("Hill Road School No 1");
    const double rowHeight = row(list(), 2)->height();
    EXPECT_NEAR(thirteen.center().y(), rowHeight / 2, 1) << "13 characters: centred";
    // The margin of 5 keeps a rounding difference from passing as the raised position.
    EXPECT_LT(fourteen.y(), thirteen.y() - 5) << "14 characters: higher";
    EXPECT_DOUBLE_EQ(twenty.y(), fourteen.y());
    EXPECT_GE(fourteen.y(), 0);
    EXPECT_LE(fourteen.bottom(), rowHeight);
}

TEST_F(Settings, EachRowLeadsWhereTheTableSays)
{
    struct Case {
        int row;
        bool signedIn;
        std::string screen; // "" : none
        bool locks;
    };
    // Rows that open a screen lock the list, except row 0, which leaves it touchable whether it
    // leads to the profile or to the login. Rows that stay on this screen do not lock it. Only
    // rows 0 and 3 are tried both signed in and signed out, since their target depends on it.
    const std::vector<Case> cases = {
        {0, true, "profileView", false}, {0, false, "loginView", false}, {1, true, "bookView", true},
        {2, true, "schoolView", true},   {3, true, "classView", true},   {3, false, "loginView", true},
        {4, true, "", false},            {5, false, "problemView", true}, {6, true, "", false},
        {7, true, "", false},            {8, true, "", false},            {9, true, "", false},
        {10, false, "aboutView", true},
    };
    Statement::getInstance().bookId = 5; // the book row shows a value: the row's own part still opens
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + (c.signedIn ? " signed in" : " signed out"));
        Statement::getInstance().studentId = c.signedIn ? 11 : 0;
        reshow();
        // Emptied after reshow(), so the counts below belong to the tap alone.
        expandCalls().clear();
        opened.clear();
        // Taken just before the tap: row 4 is touched at its left end, away from the switch, and
        // the stored choice must stay as it was.
        const bool switchWas = DataManager::getIsShowIcon();
        tapRow(list(), c.row);
        EXPECT_EQ(screens.shown, c.screen.empty() ? Ids{} : Ids{c.screen});
        EXPECT_EQ(list().touchable(), !c.locks);
        EXPECT_EQ(list().selectedIndex(), -1) << "the selection is cleared at once";
        EXPECT_EQ(expandCount("FeedbackOpen"), c.row == 6 ? 1 : 0);
        EXPECT_EQ(opened, c.row == 7 ? Ids{"tel:400-123-4567"} : Ids{});
        EXPECT_EQ(DataManager::getIsShowIcon(), switchWas) << "the switch's row is no switch";
        auto* confirm = top<ConfirmPopup>();
        if (c.row == 8) {
            ASSERT_NE(confirm, nullptr);
            EXPECT_EQ(confirm->messageText()->text(), "清空缓存会清空所有已下载学习内容，\n确定吗？");
        } else {
            EXPECT_EQ(confirm, nullptr);
        }
        // Row 8 leaves its popup open, which would otherwise still be there when row 9 is tapped.
        PopupManager::clearAll();
    }
}

TEST_F(Settings, ASecondTapDuringTheSlideDoesNothing)
{
    // SetUp has already shown the settings screen, so its id is in the vector.
    screens.shown.clear();
    tapRow(list(), 2);
    // Moves the clock without ending the slide; that takes finish(), which a tap does not call.
    // The next two taps therefore fall on a list that is still locked.
    advance(50);
    tapRow(list(), 2);
    tapRow(list(), 5);
    EXPECT_EQ(screens.shown, Ids{"schoolView"});
    // Back on the settings screen the list answers again.
    show(ViewEnum::SETTING_VIEW);
    screens.shown.clear();
    tapRow(list(), 5);
    EXPECT_EQ(screens.shown, Ids{"problemView"});
}

TEST_F(Settings, ValuesAnswerTheirOwnTaps)
{
    Statement& s = Statement::getInstance();
    s.bookId = 5;
    s.bookName = "英语";
    s.schoolId = 9;
    s.schoolName = "实验小学";
    struct Case {
        int row;
        bool signedIn;
        std::string screen;
        std::string url;
    };
    // The book row's value opens the shelf signed in or not, while the class row's value leads to
    // the login when signed out, the same targets as a tap on the row itself.
    const std::vector<Case> cases = {
        {1, true, "bookView", ""},   {2, true, "schoolView", ""},          {3, true, "classView", ""},
        {3, false, "loginView", ""}, {7, true, "", "tel:400-123-4567"}, {1, false, "bookView", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("value of row " + std::to_string(c.row));
        s.studentId = c.signedIn ? 11 : 0;
        reshow();
        opened.clear();
        int changes = 0;
        // A tap on a row shows up as a CHANGE of the list. Counting these tells the value's own
        // handler from the row's, since both open the same screen.
        auto id = list().addEventListener(kp::Event::CHANGE, [&](kp::Event&) { ++changes; });
        tapValue(c.row);
        // The listener refers to a local counter of this round, so it must go before the round
        // ends.
        list().removeEventListener(kp::Event::CHANGE, id);
        EXPECT_EQ(changes, 0) << "a tap on the value selects no row";
        EXPECT_EQ(screens.shown, c.screen.empty() ? Ids{} : Ids{c.screen});
        EXPECT_EQ(opened, c.url.empty() ? Ids{} : Ids{c.url});
        EXPECT_FALSE(row(list(), c.row)->accessory()->touchable()) << "a value answers once per showing";
    }
    // Shown again, the values are new and touchable.
    reshow();
    for (int r : {1, 2, 3, 7})
        EXPECT_TRUE(row(list(), r)->accessory()->touchable()) << r;
    EXPECT_FALSE(row(list(), 9)->accessory()->touchable()) << "the version is no button";
}

TEST_F(Settings, ADragOverAValueIsNoTap)
{
    reshow();
    // The telephone value is used because a tap taken by mistake would leave an address in opened.
    auto* value = row(list(), 7)->accessory();
    const QPointF from = value->getBounds(&engine->stage()).center();
    engine->drag(from, from + QPointF(-30 * Framework::scale, 0));
    EXPECT_TRUE(opened.empty());
}

TEST_F(Settings, ScoreSwitchIsKeptInBrenlow)
{
    ASSERT_NE(toggle(), nullptr);
    EXPECT_FALSE(toggle()->isSelected()) << "off on a fresh install";
    EXPECT_EQ(kp::KeyValueStore::open("brenlow")->get("isShowIcon"), false);

    screens.shown.clear();
    // Kept to compare with after the tap: a different object must then be in place.
    kp::DisplayObject* offTrack = toggle()->currentTrack();
    engine->tap(*toggle());
    EXPECT_TRUE(toggle()->isSelected());
    EXPECT_NE(toggle()->currentTrack(), offTrack) << "the track follows the state";
    EXPECT_TRUE(Statement::getInstance().isShowIcon);
    EXPECT_EQ(kp::KeyValueStore::open("brenlow")->get("isShowIcon"), true);
    EXPECT_EQ(list().selectedIndex(), -1);
    EXPECT_TRUE(screens.shown.empty()) << "the switch opens nothing";

    reshow();
    EXPECT_TRUE(toggle()->isSelected()) << "leaving and coming back";

    // A restart: the store read again from its file, the screen built again.
    kp::KeyValueStore::forgetAll();
    // Set to the opposite of what was stored, so that true further down can only have come from
    // the store.
    Statement::getInstance().isShowIcon = false;
    // Done while the map still owns the old view; makeView() then replaces the entry and the old
    // pointer is no longer usable.
    view->removeFromParent(true);
    view = makeView();
    reshow();
    ASSERT_NE(toggle(), nullptr);
    EXPECT_TRUE(toggle()->isSelected()) << "after a restart";
    EXPECT_TRUE(Statement::getInstance().isShowIcon);

    engine->tap(*toggle());
    EXPECT_FALSE(toggle()->isSelected());
    EXPECT_FALSE(Statement::getInstance().isShowIcon);
    // Forgetting the open stores makes the next open() read the file, so a value held just in
    // memory would not pass.
    kp::KeyValueStore::forgetAll();
    EXPECT_EQ(kp::KeyValueStore::open("brenlow")->get("isShowIcon"), false) << "flushed";
}

TEST_F(Settings, ClearingTheCacheEmptiesBothFoldersAndKeepsThem)
{
    const QDir dir(store.path());
    // Opening a file for writing makes no folders. The path under resource is made here; record
    // has to be in the storage folder already, or write() fails its assertion.
    ASSERT_TRUE(dir.mkpath("resource/curriculum_1_book_2_unit_3/media"));
    // The file is closed when the lambda ends, so its data is written before the tap.
    auto write = [&](const QString& path) {
        QFile f(store.filePath(path));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("data");
    };
    write("resource/curriculum_1_book_2_unit_3/map.xml");
    write("resource/curriculum_1_book_2_unit_3/media/1.mp3");
    write("resource/curriculum_1_book_2_unit_3.zip");
    write("record/1-2-3-4-5.wav");
    write("record/1-2-3-4-6.wav");
    // The database lies in the same storage folder as the two that are emptied, so both its file
    // and its content are checked afterwards.
    const Value before = rows("SELECT count(*) AS n FROM book");

    tapRow(list(), 8);
    ASSERT_TRUE(tapLabel("确定"));
    // The manual clock makes the limit exact: at 999 ms both recordings are still there, and one
    // more millisecond runs the clearing.
    advance(999);
    EXPECT_EQ(QDir(store.filePath("record")).entryList(QDir::Files).size(), 2) << "nothing before 1000 ms";
    advance(1);
    EXPECT_EQ(top<ConfirmPopup>(), nullptr);
    for (const char* folder : {"resource", "record"}) {
        QDir d(store.filePath(folder));
        EXPECT_TRUE(d.exists()) << folder;
        // Hidden entries count as leftovers too, while "." and ".." are left out because every
        // folder has them.
        EXPECT_TRUE(d.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) << folder;
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dbPath)));
    EXPECT_EQ(rows("SELECT count(*) AS n FROM book"), before);
}

TEST_F(Settings, Picture)
{
    Statement& s = Statement::getInstance();
    s.studentId = 11;
    s.bookId = 5;
    s.bookName = "英语三年级上册";
    s.schoolId = 9;
    s.schoolName = "北京市海淀区中关村第一实验小学";
    s.className = "三年级2班";
    reshow();
    const QImage shot = picture("settingView");
    // Fatal, because the pixel positions below are meant for this size.
    ASSERT_EQ(shot.size(), QSize(720, 1280));
    // The mask drops the alpha byte, so just red, green and blue are compared.
    EXPECT_EQ(shot.pixel(360, 20) & 0xFFFFFF, 0x3B9EE3u) << "header";
    EXPECT_EQ(shot.pixel(600, 1275) & 0xFFFFFF, 0x2E6991u) << "the selected tab";
}

TEST_F(Settings, BothScreensAreInTheScreenTable)
{
    AppScreens::install();
    // The return type is spelled out because one path gives a made view and the other nullptr. An
    // unknown id gives null, which the casts below turn into a failed check.
    auto made = [](const std::string& id) -> std::shared_ptr<ViewBase> {
        for (const StartClass::Row& r : StartClass::screenTable())
            if (r.id == id)
                return r.make();
        return nullptr;
    };
    auto settings = made(ViewEnum::SETTING_VIEW);
    auto profile = made(ViewEnum::PROFILE_VIEW);
    // The table is shared by the whole process, so it is put back before any check. The two views
    // are already made and held by their own pointers.
    StartClass::resetScreenTable();
    EXPECT_NE(dynamic_cast<SettingView*>(settings.get()), nullptr);
    EXPECT_NE(dynamic_cast<ProfileView*>(profile.get()), nullptr);
    // These views were never given to the navigator, so TearDown does not reach them and they are
    // disposed of here.
    for (const auto& v : {settings, profile})
        if (v)
            v->dispose();
}

} // namespace
