// The profile screen against keltura-service on loopback: the user name, the real
// name stored and sent by back, the password popup, and the sign-out, direct or
// after the synchronisation that "同步并退出" starts.
#include "ScreenFixture.h"

#include "app/StartClass.h"
#include "app/controller/ProfileController.h"
#include "app/enum/ViewEnum.h"
#include "app/event/ServiceEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/PassWordPopup.h"
#include "app/mobile/component/common/QuitIdPopup.h"
#include "app/mobile/component/common/WaitingPopup.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/model/ProfileModel.h"
#include "app/view/ProfileView.h"
#include "app/view/element/SettingItem.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "service/ServiceProcess.h"

#include <QDateTime>

namespace {

using Ids = std::vector<std::string>;
using screentest::Value;

// The social SDK's side: records each cancelled platform.
struct RecordingSdk : kx::SocialSdk {
    std::vector<int> cancelled;
    // Each platform counts as authorised, so a sign-out finds something to cancel whichever
    // platform it asks about.
    bool isAuthorized(int) override { return true; }
    void cancelAuthorize(int platform) override { cancelled.push_back(platform); }
};

// Signs one pupil in on all sides before each test: the service's account, the local student row,
// the app state and the cookie carry the same id. The tests then act through the view's buttons
// and rows, and expectSignedIn() or expectSignedOut() compares those places again.
class Profile : public screentest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (HasFatalFailure())
            return;
        // One reading of the clock serves as the app's time and as the tests' timestamps, so a
        // time written as now - 100 is 100 seconds old for the app too.
        now = static_cast<int>(QDateTime::currentSecsSinceEpoch());
        TimeUtil::setNow(now);
        service = std::make_unique<servicetest::ServiceProcess>();
        ASSERT_TRUE(service->running());
        // The gateway has to be set before ServiceManager::init() and before the registration
        // below, which is the first remote call.
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        ServiceManager::init();
        // The service hands out the id, so registration comes before everything that stores it.
        // The check after it stops the setup when the answer brought none.
        pupil = registerPupil();
        ASSERT_GT(pupil, 0);
        exec("INSERT INTO student (id, username, classId, className, schoolId) VALUES (?, ?, 4, '三年级2班', 9)",
             {pupil, USERNAME});
        Statement& s = Statement::getInstance();
        s.studentId = pupil;
        s.username = USERNAME;
        s.classId = 4;
        s.className = "三年级2班";
        s.schoolId = 9;
        s.bookId = 5;
        s.avatar = "head.png";
        // A sign-out has to clear the stored id and name as well, so both are written here for
        // expectSignedOut() to find gone.
        Cookie cookie("keltura");
        cookie.setValue("studentId", pupil);
        cookie.setValue("username", USERNAME);
        cookie.flush();
        sdk = std::make_shared<RecordingSdk>();
        // The app state gets the same object as the fixture, which reads the cancelled platforms
        // from it afterwards.
        Statement::socialSdk = sdk;

        auto model = std::make_shared<ProfileModel>();
        controller = std::make_shared<ProfileController>(model);
        view = add(ViewEnum::PROFILE_VIEW, std::make_shared<ProfileView>(model, controller));
        // The settings screen is shown first, so the profile is entered from the screen that back
        // is expected to lead to. The record of shown screens is then emptied, and the tests see
        // only their own moves.
        show(ViewEnum::SETTING_VIEW);
        show(ViewEnum::PROFILE_VIEW);
        screens.shown.clear();
    }
    void TearDown() override
    {
        // The app state outlives the fixture, so the recording SDK has to be taken out of it by
        // hand. The fixed time is given back for the same reason.
        Statement::socialSdk.reset();
        controller.reset();
        service.reset();
        TimeUtil::resetNow();
        ScreenFixture::TearDown();
    }

    static constexpr const char* PASSWORD = "Pw-Profile-1";
    static constexpr const char* USERNAME = "pupil_profile";

    int registerPupil()
    {
        Value answer;
        auto id = Messager::getInstance().addEventListener(ServiceEvent::REGISTER_COMPLETE,
                                                           [&](AppEvent& e) { answer = e.data; });
        ServiceManager::register_(USERNAME, PASSWORD);
        waitFor([&] { return !answer.is_null(); });
        Messager::getInstance().removeEventListener(ServiceEvent::REGISTER_COMPLETE, id);
        // Anything but an object gives 0, and so does a results object without an id.
        return answer.is_object() ? answer["results"].value("id", 0) : 0;
    }
    void exec(const std::string& sql, std::vector<Value> values) { DataAccess().execute({sql, std::move(values)}); }
    Value callsOf(const std::string& method) const
    {
        Value out = Value::array();
        for (const auto& call : service->calls())
            if (call["method"] == method)
                out.push_back(call["argument"]);
        return out;
    }
    // Waits for the answer of one remote call that the action makes.
    bool answered(const std::string& type, const std::function<void()>& action)
    {
        // The listener is in place before the action runs, so an answer given at once is not
        // missed. It is removed before the return because it writes into a local variable. True
        // means only that an answer came, be it a success or a failure.
        bool heard = false;
        auto id = Messager::getInstance().addEventListener(type, [&](AppEvent&) { heard = true; });
        action();
        const bool ok = waitFor([&] { return heard; });
        Messager::getInstance().removeEventListener(type, id);
        return ok;
    }
    // A practised course the service has not seen: the app state's times differ.
    void practise()
    {
        // A syncTime of 0 marks the row as not yet sent. DirectQuitLeavesTheUnsyncedLogs expects
        // it to stay 0, and SyncAndQuitSyncsOnceThenSignsOut expects it to grow.
        exec("INSERT INTO course_log (studentId, courseId, unitId, bookId, score, createTime, syncTime) "
             "VALUES (?, 301, 30, 5, 88, ?, 0)",
             {pupil, now});
        // Only localTime moves. Its difference from syncTime is what makes the quit button offer
        // the synchronisation.
        Statement::getInstance().localTime = now;
    }
    void back() { engine->tap(*view->backButton()); }
    void quit() { engine->tap(*view->quitButton()); }
    std::vector<std::string> alerts() const
    {
        std::vector<std::string> out;
        for (PopupBase* p : popups())
            if (auto* a = dynamic_cast<AlertPopup*>(p))
                out.push_back(a->messageText()->text());
        return out;
    }
    long waitingPopups() const
    {
        auto all = popups();
        return std::count_if(all.begin(), all.end(), [](PopupBase* p) { return dynamic_cast<WaitingPopup*>(p); });
    }
    void expectSignedIn()
    {
        const Statement& s = Statement::getInstance();
        EXPECT_EQ(s.studentId, pupil);
        EXPECT_EQ(s.username, USERNAME);
        EXPECT_EQ(Cookie("keltura").getValue("studentId"), pupil);
        EXPECT_EQ(Framework::currentId, ViewEnum::PROFILE_VIEW);
        EXPECT_TRUE(sdk->cancelled.empty());
    }
    // The school id left behind depends on the way out: the tests pass 0 after a plain or direct
    // quit, and -1 after a synchronisation or a DONT_NEED event.
    void expectSignedOut(int schoolId)
    {
        const Statement& s = Statement::getInstance();
        EXPECT_EQ(s.studentId, 0);
        EXPECT_EQ(s.classId, 0);
        EXPECT_EQ(s.schoolId, schoolId);
        // The texts must be set and empty. For the real name this differs from a value never
        // stored, which would not equal the empty string.
        for (const auto* text : {&s.username, &s.realname, &s.className, &s.avatar})
            EXPECT_EQ(*text, "");
        EXPECT_EQ(s.bookId, 5) << "the book stays";
        kp::KeyValueStore::forgetAll(); // as the next start reads it
        EXPECT_EQ(Cookie("keltura").getValue("studentId"), 0);
        EXPECT_EQ(Cookie("keltura").getValue("username"), "");
        EXPECT_EQ(sdk->cancelled, std::vector<int>{kx::SocialSdk::QQ});
        EXPECT_EQ(screens.shown.back(), ViewEnum::START_VIEW);
        EXPECT_EQ(rows("SELECT id FROM student WHERE id = ?", {pupil}).size(), 1u) << "the student row stays";
        // The next start shows the start screen.
        StartUpServices::fillStatement();
        // The state is filled again from what is stored, so a leftover id in the cookie would show
        // up here as another first screen.
        EXPECT_EQ(StartClass::firstScreen(Statement::getInstance()), ViewEnum::START_VIEW);
    }

    std::unique_ptr<servicetest::ServiceProcess> service;
    std::shared_ptr<RecordingSdk> sdk;
    std::shared_ptr<ProfileController> controller;
    ProfileView* view = nullptr;
    int now = 0;
    int pupil = 0;
};

TEST_F(Profile, UserNameCutAfterSixteenCharacters)
{
    // The names sit on both sides of the limit: 16 characters stay whole, and 17 become 16 and
    // three dots. A Chinese character takes three bytes in UTF-8, so a cut after 16 bytes would
    // already damage the sixth one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {"abcdefghijklmnopq", "abcdefghijklmnop..."},
        {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六"},
        {"一二三四五六七八九十一二三四五六七", "一二三四五六七八九十一二三四五六..."},
        {"", ""},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(ProfileView::shortName(name), shown) << name;
        Statement::getInstance().username = name;
        show(ViewEnum::PROFILE_VIEW);
        EXPECT_EQ(view->usernameText()->text(), shown);
    }
    EXPECT_EQ(view->header->title(), "个人资料");
    EXPECT_FALSE(UiManager::menu()->visible()) << "no tab menu";
}

// The navigator draws a screen while it slides in, before its update fills it:
// the row is laid out for the old name, then the new one must still fit.
TEST_F(Profile, UserNameFitsItsRowAfterTheRowWasLaidOut)
{
    Statement::getInstance().username = "";
    show(ViewEnum::PROFILE_VIEW);
    advance(100);
    engine->renderToImage();
    // The row was first laid out for an empty name. From there the text grows to 13 characters,
    // then to 16 and the dots, and shrinks to one, so a width kept from an earlier name shows in
    // either direction.
    for (const std::string name : {"pupil_profile", "abcdefghijklmnopq", "p"}) {
        SCOPED_TRACE(name);
        Statement::getInstance().username = name;
        show(ViewEnum::PROFILE_VIEW);
        advance(100);
        engine->renderToImage();
        kp::TextRenderer* text = view->usernameText();
        auto* r = row(*view->list(), ProfileView::USERNAME);
        ASSERT_NE(r, nullptr);
        const QRectF rowBox = r->getBounds(&engine->stage());
        const QRectF box = text->getBounds(&engine->stage());
        // Bounds are measured on the stage, while the item's sizes are in its own units. The
        // factor converts them, and the tolerances are scaled with it: 8 units at a factor of 0.5
        // allow 4 stage pixels.
        const double scale = rowBox.width() / SettingItem::WIDTH;
        // A separate field with the same format measures the name without the row's limits, which
        // gives the width that the row's own text has to reach.
        kp::TextField whole;
        text->textFormat().applyTo(whole);
        whole.setText(ProfileView::shortName(name));
        // textWidth() leaves out the margin that a text field keeps on each side, so it is added
        // twice before comparing with the box.
        const double gutters = 2 * kp::TextField::GUTTER;
        EXPECT_NEAR(box.width(), (whole.textWidth() + gutters) * scale, scale) << "the whole name is laid out";
        // Two lines would need at least twice the text height, so a smaller box proves that the
        // name did not wrap.
        EXPECT_LT(box.height(), 2 * whole.textHeight() * scale) << "on one line";
        EXPECT_NEAR(box.right(), rowBox.right() - SettingItem::PADDING * scale, 8 * scale) << "right-aligned in the row";
        EXPECT_GT(box.left(), r->labelRenderer().getBounds(&engine->stage()).right()) << "clear of the label";
    }
}

TEST_F(Profile, BackStoresAndSendsTheRealName)
{
    struct Case {
        const char* name;
        // No value means that the name was never stored, and the input takes touches. Any stored
        // value locks it, as the prompt warns.
        std::optional<std::string> stored;
        std::string typed; // set into the input when it takes touches
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"stored name", std::string("王小明"), "", "王小明"},
        {"nothing stored, nothing typed", std::nullopt, "", ""},
        {"typed with quotation marks", std::nullopt, "O'Neil \"小明\"", "O'Neil \"小明\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Statement::getInstance().realname = c.stored;
        // The local row is brought into line with the app state, with NULL for a name never
        // stored, so each case starts without the one before.
        exec("UPDATE student SET realname = ? WHERE id = ?", {c.stored ? Value(*c.stored) : Value(nullptr), pupil});
        show(ViewEnum::PROFILE_VIEW);
        screens.shown.clear();
        kp::TextInput& input = *view->realnameInput();
        EXPECT_EQ(input.text(), c.stored.value_or(""));
        EXPECT_EQ(input.touchable(), !c.stored.has_value());
        EXPECT_EQ(input.prompt(), "填写后无法修改");
        EXPECT_EQ(input.maxChars(), 15);
        if (!c.typed.empty())
            input.setText(c.typed);
        // The service keeps the calls of earlier cases, so the check is for one more than before.
        const auto before = callsOf("Student.set_nickname").size();
        ASSERT_TRUE(answered(ServiceEvent::SET_NICKNAME_COMPLETE, [&] { back(); }));
        EXPECT_EQ(screens.shown, Ids{ViewEnum::SETTING_VIEW});
        // Back stops taking touches after the tap, which keeps a second tap from sending the name
        // twice; showing the screen again at the end of the loop turns it on.
        EXPECT_FALSE(view->backButton()->touchable());
        EXPECT_EQ(Statement::getInstance().realname, c.expected);
        // With nothing typed the row holds an empty string instead of NULL. The name with both
        // kinds of quotation marks has to come back unchanged, so quotes in it must not end the
        // SQL text.
        EXPECT_EQ(rows("SELECT realname, username FROM student WHERE id = ?", {pupil}),
                  Value::array({{{"realname", c.expected}, {"username", USERNAME}}}));
        const Value sent = callsOf("Student.set_nickname");
        ASSERT_EQ(sent.size(), before + 1);
        EXPECT_EQ(sent.back()["memberId"], pupil);
        EXPECT_EQ(sent.back()["nickname"], c.expected);
        show(ViewEnum::PROFILE_VIEW);
        EXPECT_TRUE(view->backButton()->touchable()) << "shown again, back answers again";
    }
}

TEST_F(Profile, QuitAsksByTheSyncTimes)
{
    Statement& s = Statement::getInstance();
    // Equal times mean that nothing waits to be sent, so only confirm and cancel are offered.
    // Further down localTime moves 100 seconds ahead, and the same button offers to synchronise
    // first.
    s.localTime = s.syncTime = now - 100;
    quit();
    auto* plain = top<QuitIdPopup>();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->titleText()->text(), "\n确定退出账号？");
    EXPECT_EQ(labelsOf(plain), (Ids{"确定", "取消"}));
    ASSERT_TRUE(tapLabel("取消"));
    EXPECT_TRUE(popups().empty());

    s.localTime = now;
    quit();
    auto* withSync = top<QuitIdPopup>();
    ASSERT_NE(withSync, nullptr);
    EXPECT_EQ(withSync->titleText()->text(), "您有学习信息未同步，是否退出？");
    EXPECT_EQ(labelsOf(withSync), (Ids{"同步并退出", "直接退出", "取消"}));
    ASSERT_TRUE(tapLabel("取消"));
    EXPECT_TRUE(popups().empty());
    // Cancelling has to leave everything in place, in the state, in the cookie and at the SDK,
    // after either popup.
    expectSignedIn();
}

TEST_F(Profile, PlainQuitSignsOut)
{
    quit();
    ASSERT_TRUE(tapLabel("确定"));
    expectSignedOut(0);
}

TEST_F(Profile, DirectQuitLeavesTheUnsyncedLogs)
{
    practise();
    // Registering the pupil in SetUp is already on the service's record, so the count is compared
    // with this one and not with 0.
    const auto callsBefore = service->calls().size();
    quit();
    ASSERT_TRUE(tapLabel("直接退出"));
    expectSignedOut(0);
    // The sign-out is complete by now. The pause gives a request sent in the background time to
    // arrive and be counted.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(service->calls().size(), callsBefore) << "no remote call";
    EXPECT_EQ(rows("SELECT syncTime FROM course_log WHERE studentId = ? AND courseId = 301", {pupil}),
              Value::array({{{"syncTime", 0}}}));
}

TEST_F(Profile, SyncAndQuitSyncsOnceThenSignsOut)
{
    practise();
    quit();
    ASSERT_TRUE(tapLabel("同步并退出"));
    EXPECT_EQ(waitingPopups(), 1) << "同步需要一会儿，请耐心等待";
    // The start screen appears only after the answers, so the wait is on the screen. The pause
    // after it lets a repeated call or a second screen change show up before the counts of one are
    // checked.
    ASSERT_TRUE(waitFor([] { return Framework::currentId == ViewEnum::START_VIEW; }));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(callsOf("Student.synchronize").size(), 1u);
    // The synchronisation takes two calls, and the second carries the logs: the single course put
    // in by practise() has to be the only entry.
    const Value up = callsOf("Student.synchronize_up");
    ASSERT_EQ(up.size(), 1u);
    ASSERT_EQ(up[0]["data"]["courseLog"].size(), 1u);
    EXPECT_EQ(up[0]["data"]["courseLog"][0]["courseId"], 301);
    EXPECT_EQ(std::count(screens.shown.begin(), screens.shown.end(), ViewEnum::START_VIEW), 1);
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_EQ(alerts(), Ids{"同步成功，加油哦！"}) << "stays above the start screen";
    EXPECT_GT(rows("SELECT syncTime FROM course_log WHERE studentId = ? AND courseId = 301", {pupil})[0]["syncTime"],
              0);
    expectSignedOut(-1);
}

TEST_F(Profile, SyncAndQuitOfflineOrFailingKeepsThePupil)
{
    practise();
    // Offline, the check comes before any work: one alert, no waiting popup and no call.
    popuptest::connected() = false;
    quit();
    ASSERT_TRUE(tapLabel("同步并退出"));
    EXPECT_EQ(alerts(), Ids{"请检查网络连接！"});
    EXPECT_EQ(waitingPopups(), 0);
    EXPECT_EQ(callsOf("Student.synchronize").size(), 0u);
    expectSignedIn();
    // The first alert is removed, so the next check finds only the message of the failed call.
    PopupManager::clearAll();

    popuptest::connected() = true;
    service.reset(); // the gateway is gone: the call fails in transport
    quit();
    ASSERT_TRUE(tapLabel("同步并退出"));
    // The failure arrives later than the tap, and the screen does not change. The controller's
    // return to Idle is therefore the sign that the attempt is over.
    ASSERT_TRUE(waitFor([&] { return controller->phase() == SyncController::Phase::Idle; }));
    EXPECT_EQ(alerts(), Ids{"同步失败，请重试！"});
    EXPECT_EQ(waitingPopups(), 0);
    expectSignedIn();
    // The times still differ, so the next quit offers the synchronisation again and the practised
    // course is not forgotten.
    EXPECT_EQ(Statement::getInstance().localTime, now) << "still unsynchronised";
}

TEST_F(Profile, DontNeedSignsOutOnlyOnTheProfileScreen)
{
    // The event reaches the listeners whichever screen is shown, so the handler has to look at the
    // current one. On the settings screen the pupil must stay signed in.
    show(ViewEnum::SETTING_VIEW);
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::DONT_NEED));
    EXPECT_EQ(Statement::getInstance().studentId, pupil);
    show(ViewEnum::PROFILE_VIEW);
    screens.shown.clear();
    Messager::getInstance().dispatchEvent(SynchronizeEvent(SynchronizeEvent::DONT_NEED));
    expectSignedOut(-1);
}

TEST_F(Profile, PasswordRowOpensThePopupAndTheAnswerClosesTheLoading)
{
    tapRow(*view->list(), ProfileView::USERNAME);
    tapRow(*view->list(), ProfileView::REALNAME);
    EXPECT_TRUE(popups().empty()) << "the first two rows open nothing";
    tapRow(*view->list(), ProfileView::PASSWORD);
    // The selection is cleared after the tap, so a later tap on the same row counts as a new
    // choice.
    EXPECT_EQ(view->list()->selectedIndex(), -1);
    auto* popup = top<PassWordPopup>();
    ASSERT_NE(popup, nullptr);
    dynamic_cast<kp::TextInput*>(popup->oldPassword())->setText(PASSWORD);
    dynamic_cast<kp::TextInput*>(popup->newPassword())->setText("Pw-Profile-2");
    // Emptied after the typing, so that only what confirming and its answer trigger is compared.
    popuptest::nativeCalls().clear();
    // The inner check leaves only the lambda when it fails; the outer one then fails too, once the
    // wait for the answer has run out.
    ASSERT_TRUE(answered(ServiceEvent::RESET_PASSWORD_COMPLETE, [&] { ASSERT_TRUE(tapLabel("确定")); }));
    EXPECT_EQ(popuptest::nativeCalls(), Ids{"LoadingClose"});
    const Value sent = callsOf("Student.reset_password");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["memberId"], pupil);
    EXPECT_EQ(sent[0]["password"], "Pw-Profile-2");
    EXPECT_EQ(sent[0]["oldpassword"], PASSWORD);
    EXPECT_TRUE(popups().empty()) << "no message either way";
}

TEST_F(Profile, Picture)
{
    Statement::getInstance().realname = "王小明";
    show(ViewEnum::PROFILE_VIEW);
    const QImage shot = picture("profileView");
    ASSERT_EQ(shot.size(), QSize(720, 1280));
    // The point lies in the middle of the width, 20 pixels below the top edge; the mask drops the
    // alpha byte before the colours are compared.
    EXPECT_EQ(shot.pixel(360, 20) & 0xFFFFFF, 0x3B9EE3u) << "header";
}

} // namespace
