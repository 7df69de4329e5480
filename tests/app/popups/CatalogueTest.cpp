// The popup catalogue: every popup's widget, texts and buttons, the button
// actions, stacking, hideWaitingPopup and clearAll, the tips' flags and store,
// the sign-out and the cache clearing.
#include "PopupFixture.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/SchoolEvent.h"
#include "app/StartUpServices.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/mobile/component/common/MultipurposePopup.h"
#include "app/mobile/component/common/PassWordPopup.h"
#include "app/mobile/component/common/QuitIdPopup.h"
#include "app/mobile/component/common/WaitingPopup.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "platform/controls/TextInput.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Settings.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

using popuptest::PopupFixture;

namespace {

// Adds two helpers to the popup fixture: one reads a popup's text whatever its class, the other
// records events from the message bus.
class Catalogue : public PopupFixture {
protected:
    // Text shown by the top popup: its message, content or title.
    std::string textOf(PopupBase* p)
    {
        if (auto* a = dynamic_cast<AlertPopup*>(p))
            return a->messageText()->text();
        if (auto* c = dynamic_cast<ConfirmPopup*>(p))
            return c->messageText()->text();
        // Title and content are joined with "|", so a tip without a title reads as "|" followed by
        // its content, as in the microphone rows.
        if (auto* m = dynamic_cast<MultipurposePopup*>(p))
            return m->titleText()->text() + "|" + m->contentText()->text();
        if (auto* q = dynamic_cast<QuitIdPopup*>(p))
            return q->titleText()->text();
        if (auto* w = dynamic_cast<PassWordPopup*>(p))
            return w->titleText()->text();
        // Reached for a popup of another class, such as the waiting one.
        return "";
    }
    // Subscribes to the given types. Each event is recorded as its type, a space and its data as
    // JSON, so an event without data reads "syncQuitId null". The returned list is a copy taken at
    // the call; events that come later are found in the member.
    std::vector<std::string> bus(const std::vector<std::string>& types)
    {
        for (const auto& t : types)
            Messager::getInstance().addEventListener(t, [this](AppEvent& e) { heard.push_back(e.type + " " + e.data.dump()); });
        return heard;
    }
    std::vector<std::string> heard;
};

// One expected popup: how to show it and what it must then contain.
struct Row {
    const char* name;
    std::function<void()> show;
    // A key of the map in the loop below; an unknown word makes the lookup throw.
    std::string kind;
    std::string text;
    // In the order the buttons are expected in, which matters beyond the comparison: with two or
    // more labels, the first names the green button.
    std::vector<std::string> labels;
    // Height of the popup's background in design units; the width is 600 in all rows.
    double background;
};

TEST_F(Catalogue, EveryPopupHasItsWidgetTextsAndButtons)
{
    // Must be set before the rows are shown, since the Android microphone tip has this number in
    // its text.
    kp::Settings::set(kp::Settings::TELEPHONE, "400-000-0000");
    const std::vector<Row> rows = {
        {"network", PopupManager::showNetworkPopup, "alert", "请检查网络连接！", {"确定"}, 300},
        {"space", PopupManager::showSpacePopup, "alert", "内存空间不足，请清理后再试！", {"确定"}, 300},
        {"sync ok", PopupManager::showSynchronizeSuccessPopup, "alert", "同步成功，加油哦！", {"确定"}, 300},
        {"sync failed", PopupManager::showSynchronizeFailurePopup, "alert", "同步失败，请重试！", {"确定"}, 300},
        {"download failed", PopupManager::showDowloadFailurePopup, "alert", "下载失败，请重试！", {"确定"}, 300},
        {"download", PopupManager::showDownloadPopup, "confirm", "需要下载后才能使用，确定下载吗？", {"确定", "取消"}, 300},
        {"report download", PopupManager::showReportDownloadPopup, "confirm",
         "该学习内容还未下载,下载后才能看到\n详细内容。", {"确定", "取消"}, 300},
        {"login", PopupManager::showLoginPopup, "confirm", "您尚未登录，请先登录！", {"确定", "取消"}, 300},
        {"grade", [] { PopupManager::showBindGradePopup({{"name", "三年级1班"}}); }, "confirm", "您的班级是：三年级1班",
         {"确定", "重新选择"}, 300},
        {"class", PopupManager::showBindClassPopup, "confirm", "加入班级成功！", {"确定", "取消"}, 300},
        {"realname", [] { PopupManager::showBindRealnamePopup(nullptr, "王小明"); }, "confirm",
         "学生姓名是：王小明\n\n（确定之后无法修改哦！）", {"确定", "我写错了"}, 300},
        {"school", [] { PopupManager::showSchoolPopup({{"id", 7}, {"name", "实验小学"}}); }, "confirm",
         "您的学校是：实验小学", {"确定", "重新选择"}, 300},
        {"cache", PopupManager::showClearCache, "confirm", "清空缓存会清空所有已下载学习内容，\n确定吗？", {"确定", "取消"}, 300},
        {"ios microphone", PopupManager::showIosMicrophonePopup, "tip",
         "|请到“手机设置>隐私>麦克风”打开\n\n“Keltura”的麦克风", {"知道了"}, 400},
        {"android microphone", PopupManager::showAndroidMicrophonePopup, "tip",
         "|请检查是否有安全软件关闭了\n\n“Keltura”的麦克风；\n\n或拨打400-000-0000咨询", {"知道了"}, 400},
        {"low score", PopupManager::showLowTipPopup, "tip",
         "录音小助手：|1.请在较安静的环境录音；\n2.对着手机/平板电脑的麦克风15-20\n厘米录音；\n"
         "3.每个单词读清楚，不要拖音或大吼；\n4.每句话只读一次，读后安静等待评分。",
         {"知道了", "不再提示"}, 500},
        {"report", PopupManager::showReportPopup, "tip",
         "                报告小提示：|       报告中听和说的次数是按照整篇\n       课文统计的，只有每个句子都读\n"
         "              一遍，才可以哦！",
         {"今天不提示", "不再提示"}, 400},
        {"password", PopupManager::showPassWordPopup, "password", "修改密码:", {"确定", "取消"}, 400},
        {"quit", PopupManager::quitIDPopup, "quit", "\n确定退出账号？", {"确定", "取消"}, 300},
        {"sync quit", PopupManager::syncQuitIDPopup, "quit", "您有学习信息未同步，是否退出？",
         {"同步并退出", "直接退出", "取消"}, 400},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.show();
        // The popup just shown is the last in the list.
        PopupBase* p = popups().back();
        // Holds the result of a cast for each kind, so a popup of the wrong class gives false
        // under the expected word.
        const std::map<std::string, bool> kinds = {{"alert", dynamic_cast<AlertPopup*>(p) != nullptr},
                                                   {"confirm", dynamic_cast<ConfirmPopup*>(p) != nullptr},
                                                   {"tip", dynamic_cast<MultipurposePopup*>(p) != nullptr},
                                                   {"password", dynamic_cast<PassWordPopup*>(p) != nullptr},
                                                   {"quit", dynamic_cast<QuitIdPopup*>(p) != nullptr}};
        EXPECT_TRUE(kinds.at(row.kind));
        EXPECT_EQ(textOf(p), row.text);
        EXPECT_EQ(labelsOf(p), row.labels);
        EXPECT_DOUBLE_EQ(p->background()->width(), 600);
        EXPECT_DOUBLE_EQ(p->background()->height(), row.background);
        EXPECT_DOUBLE_EQ(p->scaleX(), 1.125);
        // The mask covers the whole screen in design units: 640 * 1.125 = 720 pixels wide.
        EXPECT_DOUBLE_EQ(p->mask()->width(), 640);
        EXPECT_DOUBLE_EQ(p->mask()->height(), 1280 / 1.125);
        EXPECT_DOUBLE_EQ(p->mask()->alpha(), 0.5);
        for (const auto& child : p->children())
            if (auto* b = dynamic_cast<kp::Button*>(child.get())) {
                // Green button1 with a white label in two-button popups; the others bordered in the main colour.
                const bool green = row.labels.size() > 1 ? b->label() == row.labels[0] : row.kind == "tip";
                EXPECT_EQ(b->labelTextFormat().color, green ? 0xFFFFFFu : 0x3B9EE3u) << b->label();
                EXPECT_EQ(b->labelTextFormat().size, 30);
                EXPECT_DOUBLE_EQ(b->height(), 68);
                EXPECT_DOUBLE_EQ(b->width(), row.name == std::string("sync quit") ? 490 : 230);
            }
        // Closes the popup before the next row, so rows do not stack up and cannot affect each
        // other.
        PopupManager::clearAll();
    }
}

TEST_F(Catalogue, StackedAlertsCloseTopFirst)
{
    PopupManager::showNetworkPopup();
    PopupManager::showNetworkPopup();
    auto stacked = popups();
    ASSERT_EQ(stacked.size(), 2u);
    // Remembered before the tap, because both alerts look alike and only the address tells which
    // one is left.
    PopupBase* lower = stacked[0];
    ASSERT_TRUE(tapLabel("确定"));
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0], lower) << "the upper alert closed first";
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_TRUE(popups().empty());
}

TEST_F(Catalogue, HideWaitingLeavesTheAlertAboveIt)
{
    // Two waiting popups lie under one alert. A single hide must remove both of them, although
    // neither is on top.
    PopupManager::showWaitingPopup("同步需要一会儿，请耐心等待");
    PopupManager::showWaitingPopup();
    PopupManager::showSynchronizeFailurePopup();
    ASSERT_EQ(popups().size(), 3u);
    PopupManager::hideWaitingPopup();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_NE(dynamic_cast<AlertPopup*>(popups()[0]), nullptr);
    PopupManager::hideWaitingPopup(); // none left: nothing changes
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(Catalogue, ClearAllClosesEveryPopupAndNothingElse)
{
    auto other = std::make_shared<kp::Quad>(10, 10);
    engine->stage().addChild(other);
    // Counted with the plain quad already on the stage, so an equal count afterwards means that it
    // was neither removed nor replaced by a leftover popup.
    const int before = engine->stage().numChildren();
    PopupManager::clearAll(); // none shown
    EXPECT_EQ(engine->stage().numChildren(), before);

    PopupManager::showWaitingPopup("等待");
    PopupManager::showLowTipPopup();
    PopupManager::syncQuitIDPopup();
    ASSERT_EQ(popups().size(), 3u);
    PopupManager::clearAll();
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(engine->stage().numChildren(), before);
    EXPECT_EQ(other->parent(), &engine->stage());
    EXPECT_EQ(root->parent(), &engine->stage());
}

TEST_F(Catalogue, ReportTipTodayAt2359AndTheNextDay)
{
    // Switches the process to a time zone for one scope. Being an object, it undoes the change
    // even when a failed ASSERT leaves the test early.
    struct LocalZone {
        explicit LocalZone(const char* zone)
        {
            const char* tz = std::getenv("TZ");
            saved = tz ? tz : "";
            setenv("TZ", zone, 1);
            // Makes the C library read the changed variable; without it the old zone could stay in
            // use.
            tzset();
        }
        ~LocalZone()
        {
            // The database path and the clock are put back here too, as both are global and would
            // otherwise reach later tests.
            DataAccess::setDatabasePath("");
            TimeUtil::resetNow();
            // An empty saved value stands for a variable that was not set, so it is removed again
            // rather than set to an empty text.
            if (saved.empty())
                unsetenv("TZ");
            else
                setenv("TZ", saved.c_str(), 1);
            tzset();
        }
        std::string saved;
    } zone("Asia/Shanghai");
    // Thirty seconds before midnight, so a few seconds more stay on the same day and a minute more
    // falls on the next.
    const QDateTime evening(QDate(2026, 3, 14), QTime(23, 59, 30), QTimeZone("Asia/Shanghai"));
    const qint64 pressed = evening.toSecsSinceEpoch();
    // The extra 0.9 shows whether the stored time is cut or rounded: rounding would give a value
    // one second larger.
    TimeUtil::setNow(pressed + 0.9);

    PopupManager::showReportPopup();
    ASSERT_TRUE(tapLabel("今天不提示"));
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(UiManager::isNowShowReportPopup);
    EXPECT_TRUE(UiManager::isShowReportPopup);
    // Past midnight in the same run the tip stays away: nothing turns the flag back on.
    TimeUtil::setNow(pressed + 120);
    // 120000 ms matches the two minutes added to the clock, so timers and the time of day agree on
    // 00:01:30.
    advance(120000);
    EXPECT_FALSE(UiManager::isNowShowReportPopup);

    // Restarts read the store as the start-up does: later the same day the tip
    // stays away, on the next day it shows again.
    const QString db = QString::fromStdString(Framework::storeDir + "/" + Framework::db);
    // The copy fails when the target already exists, so this also requires that the store has no
    // database yet.
    ASSERT_TRUE(QFile::copy(KELTURA_APP_DIR "/1.5.0.db", db));
    DataAccess::setDatabasePath(db.toStdString());
    // Drops the values held in memory, so the next read has to come from the saved store, as after
    // a restart.
    kp::KeyValueStore::forgetAll();
    const kp::Value stored = Cookie("keltura").getValue("todayReportTime");
    ASSERT_TRUE(stored.is_number_integer());
    EXPECT_EQ(stored.get<qint64>(), pressed) << "whole seconds, the fraction cut";
    // Set back to true, so that a false afterwards can only be the work of the start-up call.
    UiManager::isNowShowReportPopup = true;
    TimeUtil::setNow(pressed + 29); // 23:59:59
    StartUpServices::fillStatement();
    EXPECT_FALSE(UiManager::isNowShowReportPopup);
    kp::KeyValueStore::forgetAll();
    // 30 seconds lead to midnight and 8 * 3600 seconds on to 08:00. Little more than eight hours
    // have passed, so the calendar day decides and not a span of 24 hours.
    TimeUtil::setNow(pressed + 30 + 8 * 3600); // 08:00 the next day
    StartUpServices::fillStatement();
    EXPECT_TRUE(UiManager::isNowShowReportPopup);
    // The tip's permanent flag was never touched by the button for today.
    EXPECT_TRUE(UiManager::isShowReportPopup);

}

TEST_F(Catalogue, NeverAgainButtons)
{
    PopupManager::showReportPopup();
    ASSERT_TRUE(tapLabel("不再提示"));
    // The permanent button clears the permanent flag and leaves the one for today alone, the
    // reverse of the button for today.
    EXPECT_FALSE(UiManager::isShowReportPopup);
    EXPECT_TRUE(UiManager::isNowShowReportPopup);
    kp::KeyValueStore::forgetAll(); // flushed: it lasts across a restart
    // Stored as the text "false", not as a boolean; code that reads it has to compare texts.
    EXPECT_EQ(Cookie("keltura").getValue("isShowReportPopup"), "false");

    PopupManager::showLowTipPopup();
    // Just closes the tip: the flag stays set, so the tip may be shown again.
    ASSERT_TRUE(tapLabel("知道了"));
    EXPECT_TRUE(UiManager::isShowLowTipPop);
    PopupManager::showLowTipPopup();
    ASSERT_TRUE(tapLabel("不再提示"));
    EXPECT_FALSE(UiManager::isShowLowTipPop);
    EXPECT_TRUE(popups().empty());
    kp::KeyValueStore::forgetAll();
    EXPECT_TRUE(Cookie("keltura").getValue("isShowLowTipPop").is_null()) << "the low-score tip stores nothing";
}

// Stands in for the social login: it reports each platform as authorized and notes the numbers of
// those that are cancelled.
struct RecordingSdk : kx::SocialSdk {
    std::vector<int> cancelled;
    bool isAuthorized(int) override { return true; }
    void cancelAuthorize(int platform) override { cancelled.push_back(platform); }
};

TEST_F(Catalogue, SignOutKeepsTheBookAndShowsTheStart)
{
    auto sdk = std::make_shared<RecordingSdk>();
    // The SDK is a static member shared with other tests, so the previous one is kept and put back
    // at the end.
    auto savedSdk = Statement::socialSdk;
    Statement::socialSdk = sdk;
    // Both ways out must clear the same data, so the second round fills the fields again that the
    // first one emptied.
    for (const char* button : {"quit", "sync quit"}) {
        SCOPED_TRACE(button);
        Statement& s = Statement::getInstance();
        s.studentId = 42;
        s.username = "pupil";
        s.realname = "王小明";
        s.classId = 3;
        s.className = "1班";
        s.avatar = "a.png";
        s.schoolId = 9;
        s.bookId = 12;
        s.curriculumId = 3;
        s.unitId = 40;
        s.syncTime = 1000;
        // Gives the store an old id, so the 0 read back later proves that the sign-out wrote to
        // the store as well as to memory.
        Cookie("keltura").setValue("studentId", 42);
        nav.shown.clear();
        sdk->cancelled.clear();
        // Converted to a string so that the contents are compared and not two addresses.
        if (button == std::string("quit")) {
            PopupManager::quitIDPopup();
            ASSERT_TRUE(tapLabel("确定"));
        } else {
            PopupManager::syncQuitIDPopup();
            ASSERT_TRUE(tapLabel("直接退出"));
        }
        EXPECT_EQ(s.studentId, 0);
        EXPECT_EQ(s.username, "");
        EXPECT_EQ(s.realname, "");
        EXPECT_EQ(s.classId, 0);
        EXPECT_EQ(s.className, "");
        EXPECT_EQ(s.avatar, "");
        EXPECT_EQ(s.schoolId, 0);
        // The chosen book, curriculum and unit and the time of the last sync outlast the account.
        EXPECT_EQ(s.bookId, 12);
        EXPECT_EQ(s.curriculumId, 3);
        EXPECT_EQ(s.unitId, 40);
        EXPECT_EQ(s.syncTime, 1000);
        kp::KeyValueStore::forgetAll();
        EXPECT_EQ(Cookie("keltura").getValue("studentId"), 0);
        EXPECT_EQ(Cookie("keltura").getValue("username"), "");
        // Exactly one cancel, for platform 6, in each round; the list is emptied before the button
        // is tapped.
        EXPECT_EQ(sdk->cancelled, std::vector<int>{6});
        EXPECT_EQ(nav.shown, std::vector<std::string>{"startView"});
        EXPECT_TRUE(popups().empty());
    }
    Statement::socialSdk = savedSdk;
}

TEST_F(Catalogue, ButtonActionsHandOver)
{
    // Subscribed before the first tap, as events sent earlier would not be recorded.
    bus({SchoolEvent::SCHOOL_SELECTED, MsgBoxEvent::SYNC_QUIT_ID});

    PopupManager::syncQuitIDPopup();
    ASSERT_TRUE(tapLabel("同步并退出"));
    PopupManager::showSchoolPopup({{"id", 7}, {"name", "实验小学"}});
    ASSERT_TRUE(tapLabel("确定"));
    // The sync button comes first and sends no data, the school follows with its whole record as
    // compact JSON.
    EXPECT_EQ(heard, (std::vector<std::string>{"syncQuitId null", R"(schoolSelected {"id":7,"name":"实验小学"})"}));
    // The one screen shown so far comes from the school popup; the sync button sends its event and
    // shows no screen itself.
    EXPECT_EQ(nav.shown, std::vector<std::string>{"gradeView"});

    PopupManager::showLoginPopup();
    ASSERT_TRUE(tapLabel("确定"));
    int called = 0;
    // The callback belongs to the confirming button: "我写错了" closes the popup and leaves the count
    // at 0, "确定" raises it to 1.
    PopupManager::showBindRealnamePopup([&] { ++called; }, "王小明");
    ASSERT_TRUE(tapLabel("我写错了"));
    EXPECT_EQ(called, 0);
    PopupManager::showBindRealnamePopup([&] { ++called; }, "王小明");
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(popups().empty());

    // Joining a class goes on to the book shelf during the set-up, else back to the settings.
    for (const auto& [previous, next] : std::vector<std::pair<std::string, std::string>>{
             {"schoolListView", "bookView"}, {"schoolSencondaryListView", "bookView"}, {"searchSchoolView", "bookView"},
             {"bookView", "bookView"}, {"settingView", "settingView"}, {"", "settingView"}}) {
        SCOPED_TRACE(previous);
        // An empty text in the list stands for having no previous screen, which leads to the
        // settings like any screen outside the set-up.
        Framework::previousId = previous.empty() ? std::nullopt : std::optional<std::string>(previous);
        nav.shown.clear();
        PopupManager::showBindClassPopup();
        ASSERT_TRUE(tapLabel("确定"));
        EXPECT_EQ(nav.shown.back(), next);
    }
    PopupManager::showBindClassPopup();
    // Emptied after the popup is up, so anything found later was caused by the cancel button.
    nav.shown.clear();
    ASSERT_TRUE(tapLabel("取消"));
    EXPECT_TRUE(nav.shown.empty());
}

TEST_F(Catalogue, PasswordInputsAreMaskedAndLimited)
{
    PopupManager::showPassWordPopup();
    auto* p = top<PassWordPopup>();
    ASSERT_NE(p, nullptr);
    auto* oldIn = dynamic_cast<kp::TextInput*>(p->oldPassword());
    auto* newIn = dynamic_cast<kp::TextInput*>(p->newPassword());
    // Both casts have to succeed before the loop uses the pointers.
    ASSERT_TRUE(oldIn && newIn);
    EXPECT_EQ(oldIn->prompt(), "请输入旧密码");
    EXPECT_EQ(newIn->prompt(), "请输入新密码");
    for (auto* in : {oldIn, newIn}) {
        EXPECT_TRUE(in->displayAsPassword());
        EXPECT_EQ(in->maxChars(), 16);
        EXPECT_DOUBLE_EQ(in->width(), 450);
        EXPECT_DOUBLE_EQ(in->height(), 68);
    }
    auto* line = dynamic_cast<kp::TextRenderer*>(p->messageLine());
    ASSERT_NE(line, nullptr);
    // The message line is there from the start but empty, with its width of 480 already fixed.
    EXPECT_EQ(line->text(), "");
    EXPECT_DOUBLE_EQ(line->width(), 480);
    ASSERT_TRUE(tapLabel("取消"));
    EXPECT_TRUE(popups().empty());
}

TEST_F(Catalogue, ClearingTheCacheEmptiesBothFoldersAfterASecond)
{
    const QString store = QString::fromStdString(Framework::storeDir);
    // Marked before the clearing so that the end of the test can tell whether the mark survives
    // the emptying of the folder.
    kp::Folders::excludeFromBackup((store + "/resource").toStdString());
    // Creates the missing parent folders first, since opening a file for writing does not. A
    // failed ASSERT leaves just this lambda, which must return void for it to compile.
    auto put = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    };
    // Nested folders, a loose archive and recordings, so the clearing has to go down into
    // subfolders. The database lies beside the two folders, not in them.
    auto fill = [&] {
        put(store + "/resource/curriculum_1_book_1_unit_101/map.xml");
        put(store + "/resource/curriculum_1_book_1_unit_101/media/1.mp3");
        put(store + "/resource/curriculum_1_book_1_unit_102.zip");
        put(store + "/record/1-1-101-1-1.wav");
        put(store + "/record/1-1-101-1-2.wav");
        put(store + "/" + QString::fromStdString(Framework::db));
    };
    // Lists one level only: after the fill, "resource" has two entries, the unit's folder and the
    // archive, however many files lie deeper.
    auto entries = [](const QString& dir) { return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); };
    fill();

    // "取消" within the second takes it back: nothing is deleted.
    PopupManager::showClearCache();
    ASSERT_TRUE(tapLabel("确定"));
    advance(500);
    ASSERT_EQ(popups().size(), 1u) << "the confirmation stays up for the second";
    ASSERT_TRUE(tapLabel("取消"));
    // 500 + 1000 ms is well past the second, so a deletion that was still pending would have run
    // by now.
    advance(1000);
    EXPECT_EQ(entries(store + "/resource").size(), 2);

    PopupManager::showClearCache();
    ASSERT_TRUE(tapLabel("确定"));
    // 999 ms is the last moment at which nothing may have happened; the single millisecond after
    // it completes the second and triggers the deletion.
    advance(999);
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_EQ(entries(store + "/record").size(), 2);
    advance(1);
    EXPECT_TRUE(popups().empty());
    // The folders themselves must remain, so that later downloads and recordings find them; only
    // their contents go.
    EXPECT_TRUE(QDir(store + "/resource").exists());
    EXPECT_TRUE(QDir(store + "/record").exists());
    EXPECT_TRUE(entries(store + "/resource").isEmpty());
    EXPECT_TRUE(entries(store + "/record").isEmpty());
    EXPECT_TRUE(kp::Folders::isExcludedFromBackup((store + "/resource").toStdString()));
    EXPECT_TRUE(QFile::exists(store + "/" + QString::fromStdString(Framework::db))) << "the database stays";
}

TEST_F(Catalogue, ClearingTheCacheDeletesALinkNotWhatItPointsAt)
{
    // Deletes itself with its contents at the end of the test, so nothing has to be cleaned up by
    // hand.
    QTemporaryDir outside;
    QFile keep(outside.path() + "/keep.txt");
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.write("x");
    keep.close();
    const QString store = QString::fromStdString(Framework::storeDir);
    // The link sits inside the folder being cleared and leads to a folder outside the store. A
    // deletion that followed it would remove the file there.
    ASSERT_TRUE(QFile::link(outside.path(), store + "/resource/linked"));
    PopupManager::showClearCache();
    ASSERT_TRUE(tapLabel("确定"));
    advance(1000);
    // This check follows links and would also be false for one whose target is gone. Together with
    // the next line, which finds the target intact, it shows that the link itself was removed.
    EXPECT_FALSE(QFileInfo::exists(store + "/resource/linked"));
    EXPECT_TRUE(QFile::exists(outside.path() + "/keep.txt"));
}

} // namespace
