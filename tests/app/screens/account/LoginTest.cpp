// Sign-in against keltura-service: the student row, app state and store it
// writes, the next set-up step, failures in the message line, the offline
// popup, and QQ sign-in through the social SDK's callbacks.
#include "AccountFixture.h"

#include "app/controller/LoginController.h"
#include "app/model/LoginModel.h"
#include "app/view/LoginView.h"
#include "app/view/element/AccountScreen.h"
#include "extensions/social/FakeQQConnect.h"
#include "extensions/social/QQConnectConfig.h"
#include "extensions/social/QQConnectSdk.h"

namespace {

using kp::Value;

// Drives one login screen, which ScreenFixture builds anew for each test while the service process
// is shared by the suite. signIn goes through the inputs and the button; setSchool and setBook
// change the account on the service behind the screen's back. All three wait for the answer event,
// and if none comes the test is marked failed and the answer is a null value.
class SignIn : public accounttest::ScreenFixture<LoginModel, LoginController, LoginView> {
protected:
    // Types both inputs, taps "登 录" and waits for the answer; gives the answer.
    Value signIn(const std::string& name, const std::string& password)
    {
        // answerOf adds its listener before it runs the lambda, so even a very quick answer to the
        // tap is heard.
        return answerOf(ServiceEvent::LOGIN_COMPLETE, [&] {
            view->usernameInput->setText(name);
            view->passwordInput->setText(password);
            engine->tap(*view->loginButton);
        });
    }
    void setSchool(int id, int schoolId)
    {
        // The answer is dropped, but waiting for it matters: the next sign-in must already find
        // the school on the service. Only the school id and the name are checked afterwards, not
        // 1, 2 and 3.
        answerOf(ServiceEvent::SET_SCHOOL_INFO_COMPLETE, [&] { ServiceManager::setSchoolInfo(id, 1, 2, 3, schoolId, "实验中学"); });
    }
    void setBook(int id, int curriculumId, int bookId)
    {
        // Waits for the same reason as setSchool: a sign-in started too early could still be given
        // the previous book.
        answerOf(ServiceEvent::SET_BOOKID_COMPLETE, [&] { ServiceManager::setBookId(id, curriculumId, bookId); });
    }
};

// Checks the fixed texts and limits first, then what leaving and update() do to a screen that has
// been filled in.
TEST_F(SignIn, ScreenLayoutAndUpdate)
{
    EXPECT_EQ(view->usernameInput->prompt(), "用户名");
    EXPECT_EQ(view->passwordInput->prompt(), "密码");
    EXPECT_TRUE(view->passwordInput->displayAsPassword());
    EXPECT_FALSE(view->usernameInput->displayAsPassword());
    EXPECT_EQ(view->usernameInput->maxChars(), 15);
    EXPECT_EQ(view->passwordInput->maxChars(), 15);
    EXPECT_EQ(view->loginButton->label(), "登 录");
    EXPECT_EQ(view->header->title(), "登录Keltura");

    view->usernameInput->setText("pupil");
    view->passwordInput->setText("secret");
    view->messageLine->setText("用户名或密码错误");
    // The inputs and the message are filled before leaving so that the checks after update() can
    // tell what it clears from what it keeps.
    engine->tap(*view->backButton);
    EXPECT_EQ(lastShown(), "startView");
    EXPECT_FALSE(view->backButton->touchable()) << "until the next update";
    view->update();
    EXPECT_TRUE(view->backButton->touchable());
    EXPECT_EQ(view->usernameInput->text(), "");
    EXPECT_EQ(view->passwordInput->text(), "");
    EXPECT_EQ(message(), "用户名或密码错误") << "the message line keeps its text";
    // update() does not empty this line, so the test does it by hand.
    view->messageLine->setText("");

    view->usernameInput->setText("pupil01");
    view->passwordInput->setText("secret");
    view->messageLine->setText("用户名或密码错误");
    // shoot also saves the picture under the docs folder, which is why the inputs and the message
    // are given presentable texts just before.
    const QImage shot = shoot("loginView");
    EXPECT_EQ(shot.pixel(5, 1275), qRgb(0x3B, 0x9E, 0xE3)) << "blue background";
}

// Signs the same account in five times. Between sign-ins the account changes on the service, so
// the next screen, the student row and the app state can be followed from a bare account to a
// complete one.
TEST_F(SignIn, EachNextScreenAndWhatIsWritten)
{
    const int id = newAccount("signin01", "pass01");
    // Capture starts after the registration, which also handles the password, so the log check
    // covers the sign-in alone.
    kp::Log::startCapture();

    // No school yet.
    const std::size_t before = nav.shown.size();
    signIn("signin01", "pass01");
    // The answer may be heard before the controller has moved on, so the screen is waited for
    // separately. The number of screens has to be read before signIn, or the new one would already
    // be counted and the wait would fail.
    ASSERT_TRUE(waitForScreen(before));
    EXPECT_EQ(lastShown(), "schoolView");
    EXPECT_EQ(message(), "");
    EXPECT_FALSE(kp::Log::contains("pass01")) << "the password never reaches the log";
    Value row = studentRow(id);
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["username"], "signin01");
    EXPECT_EQ(row["schoolId"], 0) << "a school id of 0 is left to the table's default";
    // storedOnDisk drops the stores held in memory before reading, so a value that was never
    // written out would fail here.
    EXPECT_EQ(storedOnDisk("studentId"), id);
    EXPECT_EQ(storedOnDisk("username"), "signin01");
    EXPECT_EQ(Statement::getInstance().studentId, id);
    EXPECT_EQ(Statement::getInstance().username.value_or(""), "signin01");
    const auto& calls = service->calls();
    ASSERT_FALSE(calls.empty());
    // The last call is taken to be the login, so this holds only while sign-in sends no further
    // request after it.
    const Value sent = calls.back()["argument"];
    EXPECT_EQ(sent["name"], "signin01");
    EXPECT_EQ(sent["syncTime"], 0);
    EXPECT_EQ(sent["applicationId"], 256);

    // bookName is "(none)" where the app state must hold no name, and "" where it must hold an
    // empty one; the two cases are different.
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* screen;
        int bookId;
        const char* bookName;
    };
    // The order counts, since each change adds to what the earlier ones left. Book 12 has an id
    // but no name in the table, so the book screen comes again; book 3 has a name and leads to the
    // units. The last step sends book 0 and still expects 3, which only the step before it has
    // stored.
    const std::vector<Step> steps = {
        {"a school, no book", [&] { setSchool(id, 501); }, "bookView", 0, "(none)"},
        {"a book the table lacks", [&] { setBook(id, 1, 12); }, "bookView", 12, ""},
        {"a book of the table", [&] { setBook(id, 1, 3); }, "unitView", 3, "青禾英语 必修三"},
        {"book 0 keeps the stored book", [&] { setBook(id, 0, 0); }, "unitView", 3, "青禾英语 必修三"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // Empties the inputs and makes the screen ready again, as on a new visit.
        view->update();
        const std::size_t n = nav.shown.size();
        signIn("signin01", "pass01");
        ASSERT_TRUE(waitForScreen(n));
        EXPECT_EQ(lastShown(), step.screen);
        const Statement& s = Statement::getInstance();
        EXPECT_EQ(s.schoolId, 501);
        EXPECT_EQ(s.schoolName.value_or(""), "实验中学");
        EXPECT_EQ(s.bookId, step.bookId);
        // value_or turns a missing name into "(none)", so it cannot pass for an empty one.
        EXPECT_EQ(s.bookName.value_or("(none)"), step.bookName);
        EXPECT_EQ(studentRow(id)["bookId"], step.bookId);
    }
    // Neither class nor real name are set, and sign-in never asks for them.
    EXPECT_EQ(std::count(nav.shown.begin(), nav.shown.end(), "gradeView"), 0);
    EXPECT_EQ(std::count(nav.shown.begin(), nav.shown.end(), "realnameView"), 0);
    kp::Log::stopCapture();
}

// Puts hand-made answers on the bus instead of asking the service, which allows field combinations
// a real account would not easily give. The controller handles them as it would a real answer.
TEST_F(SignIn, AnswerFieldsIntoTheRowAndAppState)
{
    // An answer as the service may give it: an empty class name with a class number.
    Value answer = {{"err_no", "0"},
                    {"err_msg", ""},
                    {"results",
                     {{"name", "pupil77"},
                      {"student",
                       {{"memberId", 77},
                        {"username", "pupil77"},
                        {"nickname", "李雷"},
                        {"avatar", "http://a/77.png"},
                        {"classId", 9},
                        {"className", ""},
                        {"classNo", 3},
                        {"schoolName", "二中"},
                        {"curriculumId", 1},
                        {"bookId", 2},
                        {"schoolId", 8}}}}}};
    // A leftover name, so that the check below proves the name was looked up for book 2 and not
    // simply kept.
    Statement::getInstance().bookName = "earlier";
    // Nothing is waited for here: the row, the app state and the next screen must be done when
    // dispatchEvent returns.
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::LOGIN_COMPLETE, answer));
    Value row = studentRow(77);
    ASSERT_TRUE(row.is_object());
    // With className empty, classNo 3 is written as the text "3"; the second answer has a class
    // name, and that wins over the same number.
    EXPECT_EQ(row["className"], "3");
    EXPECT_EQ(row["realname"], "李雷");
    EXPECT_EQ(row["classId"], 9);
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.className.value_or(""), "3");
    EXPECT_EQ(s.realname.value_or(""), "李雷");
    EXPECT_EQ(s.avatar.value_or(""), "http://a/77.png");
    EXPECT_EQ(s.bookName.value_or(""), "青禾英语 必修二");
    EXPECT_EQ(lastShown(), "unitView");

    // Ids of 0 keep the stored ones; a missing class id reads as 0.
    answer["results"]["student"]["bookId"] = 0;
    // This relies on the row the first answer wrote: school 8 and book 2 must survive the zeros.
    // classId is treated differently: once erased it becomes 0 and does not stay 9.
    answer["results"]["student"]["schoolId"] = 0;
    answer["results"]["student"]["curriculumId"] = 0;
    answer["results"]["student"].erase("classId");
    answer["results"]["student"]["className"] = "初一(2)班";
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::LOGIN_COMPLETE, answer));
    row = studentRow(77);
    EXPECT_EQ(row["bookId"], 2);
    EXPECT_EQ(row["schoolId"], 8);
    EXPECT_EQ(row["classId"], 0);
    EXPECT_EQ(row["className"], "初一(2)班");
    EXPECT_EQ(Statement::getInstance().bookId, 2);
}

// A refused sign-in must leave the row, the app state, the store and the navigator alone; a later
// good one on the same screen must clear the message.
TEST_F(SignIn, FailuresChangeNothingButTheMessage)
{
    const int id = newAccount("signin02", "right1");
    // Gives the store a known value, so that the 0 expected below shows the refused sign-in wrote
    // no id.
    Cookie("keltura").setValue("studentId", 0);
    // Forgets whatever the registration recorded; the list below is compared whole and must hold
    // just one opening and one closing of the indicator.
    popuptest::nativeCalls().clear();

    const std::size_t before = nav.shown.size();
    signIn("signin02", "wrong1");
    EXPECT_EQ(message(), "用户名或密码错误");
    EXPECT_EQ(nav.shown.size(), before);
    // The account exists on the service, but newAccount bypasses the screens, so a row here could
    // only come from the refused sign-in.
    EXPECT_TRUE(studentRow(id).is_null());
    EXPECT_EQ(Statement::getInstance().studentId, 0);
    EXPECT_EQ(stored("studentId"), 0);
    EXPECT_EQ(popuptest::nativeCalls(), (std::vector<std::string>{"Loading:正在请求服务器", "LoadingClose"}));
    EXPECT_EQ(view->usernameInput->text(), "signin02") << "inputs stay as typed";

    // Empty inputs are sent as they are; the service refuses them.
    signIn("", "");
    EXPECT_EQ(service->calls().back()["argument"]["name"], "");
    EXPECT_EQ(message(), "用户名或密码错误");

    // A later success empties the line.
    signIn("signin02", "right1");
    EXPECT_EQ(message(), "");
}

TEST_F(SignIn, OfflineShowsTheNetworkPopupAndSendsNothing)
{
    popuptest::connected() = false;
    // The service outlives single tests and may list earlier logins, so the count is compared with
    // this starting value and not with zero.
    const long sent = count("Student.login");
    view->usernameInput->setText("someone");
    view->passwordInput->setText("secret");
    engine->tap(*view->loginButton);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_TRUE(tapLabel("确定"));
    // Gives a request sent by mistake time to arrive before the calls are counted again.
    advance(500);
    EXPECT_EQ(count("Student.login"), sent);
    EXPECT_TRUE(popuptest::nativeCalls().empty()) << "no loading indicator";
}

TEST_F(SignIn, ATransportFailureClosesTheIndicatorAndShowsTheNetworkPopup)
{
    kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:1");
    // The gateway address is set first and init called after it, in the same order as in SetUp.
    ServiceManager::init();
    view->usernameInput->setText("someone");
    view->passwordInput->setText("secret");
    view->messageLine->setText("old");
    engine->tap(*view->loginButton);
    // Waits for the indicator's opening and closing instead of a login answer, as no service is
    // there to give one.
    ASSERT_TRUE(waitFor([] { return popuptest::nativeCalls().size() == 2; }));
    EXPECT_EQ(popuptest::nativeCalls().back(), "LoadingClose");
    ASSERT_EQ(popups().size(), 1u) << "the pupil is told";
    EXPECT_TRUE(tapLabel("确定"));
    // A refusal replaces this text, but a failed connection is told by the popup and leaves the
    // line as it was.
    EXPECT_EQ(message(), "old");
    EXPECT_TRUE(nav.shown.empty());
}

TEST_F(SignIn, QQSignInThroughTheSdk)
{
    // The profile has no field for the open id; it is taken from the picture's address, where it
    // is the part before the size: ".../101/AB12CD/40" gives "AB12CD".
    social->result = {{"nickname", "小明同学"}, {"figureurl_qq_1", "http://q.qlogo.cn/qqapp/101/AB12CD/40"}};
    const std::size_t before = nav.shown.size();
    const Value answer = answerOf(ServiceEvent::LOGIN_COMPLETE, [&] { engine->tap(*view->qqButton); });
    EXPECT_EQ(social->requests, 1);
    EXPECT_EQ(popuptest::nativeCalls().front(), "Loading:正在登陆中");
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.openId, "AB12CD");
    EXPECT_EQ(s.QQnickname, "小明同学");
    EXPECT_EQ(s.QQhead, "http://q.qlogo.cn/qqapp/101/AB12CD/40");
    const Value sent = service->calls().back();
    EXPECT_EQ(sent["method"], "Student.other_login");
    // The whole argument is compared, so an extra or missing field fails as well as a wrong value.
    EXPECT_EQ(sent["argument"], (Value{{"openId", "AB12CD"}, {"name", "小明同学"}, {"applicationId", 256}, {"source", 1}}));
    ASSERT_TRUE(waitForScreen(before));
    EXPECT_EQ(lastShown(), "schoolView");
    const int id = answer["results"]["student"]["memberId"].get<int>();
    EXPECT_EQ(s.studentId, id);
    EXPECT_EQ(studentRow(id)["username"], "qq_AB12CD");

    // A profile without a nickname sends the one already held.
    social->result = {{"figureurl_qq_1", "http://q.qlogo.cn/qqapp/101/EF34/40"}};
    answerOf(ServiceEvent::LOGIN_COMPLETE, [&] { engine->tap(*view->qqButton); });
    EXPECT_EQ(service->calls().back()["argument"]["name"], "小明同学");
    // The picture is not replaced either: the new profile's address has EF34, yet the one from the
    // first sign-in stays.
    EXPECT_EQ(s.QQhead, "http://q.qlogo.cn/qqapp/101/AB12CD/40");
}

// Runs the same sign-in with the SDK's own requests, answered by a provider on this machine, in
// place of the fake's ready-made result.
TEST_F(SignIn, QQSignInWithTheRealSdkAgainstALoopbackProvider)
{
    FakeQQConnect provider;
    using kx::QQConnectConfig;
    // The provider's address and keys are in the settings before the SDK is created and opened.
    kp::Settings::set(QQConnectConfig::BASE, provider.base().toStdString());
    kp::Settings::set(QQConnectConfig::APP_ID, FakeQQConnect::APP_ID);
    kp::Settings::set(QQConnectConfig::APP_KEY, FakeQQConnect::APP_SECRET);
    kp::Settings::set(QQConnectConfig::REDIRECT_URI, FakeQQConnect::REDIRECT);
    kp::Settings::set(QQConnectConfig::BROWSER, "http");
    // The screen takes its callbacks to the SDK of the process when it is built.
    Statement::socialSdk = std::make_shared<kx::QQConnectSdk>();
    Statement::socialSdk->open("5b2e91c07d4a");
    auto model = std::make_shared<LoginModel>();
    // The fixture's own view was built while the fake SDK was in place, so a second one is needed.
    // It has its own model but shares the fixture's controller.
    auto qqView = std::make_shared<LoginView>(model, controller);
    root->addChild(qqView);

    const std::size_t before = nav.shown.size();
    const Value answer = answerOf(ServiceEvent::LOGIN_COMPLETE, [&] { engine->tap(*qqView->qqButton); });
    EXPECT_FALSE(provider.checksFailed);
    EXPECT_EQ(Statement::getInstance().openId, FakeQQConnect::OPEN_ID);
    EXPECT_EQ(Statement::getInstance().QQnickname, "小明同学");
    EXPECT_EQ(service->calls().back()["argument"]["openId"], FakeQQConnect::OPEN_ID);
    EXPECT_EQ(answer["err_no"], "0");
    ASSERT_TRUE(waitForScreen(before));
    EXPECT_EQ(lastShown(), "schoolView");
    root->removeChild(qqView.get(), true);
}

TEST_F(SignIn, QQOutcomesThatSendNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Each case spoils one thing in an otherwise good sign-in, so it is that one thing that keeps
    // the request from being sent.
    const std::vector<Case> cases = {
        {"not authorised", [&] { social->authorized = false; }},
        {"another action", [&] { social->action = "8"; }},
        {"no result object", [&] { social->result = Value(); }},
        {"failure", [&] { social->outcome = accounttest::FakeSocialSdk::Outcome::Error; }},
        {"cancellation", [&] { social->outcome = accounttest::FakeSocialSdk::Outcome::Cancel; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is shared by all the cases and keeps their changes, so it is put back to a
        // working state first; arrange has to come after this.
        social->authorized = true;
        social->action = kx::SocialSdk::ACTION_USER_INFO;
        social->outcome = accounttest::FakeSocialSdk::Outcome::Complete;
        social->result = {{"nickname", "n"}, {"figureurl_qq_1", "http://q/1/OPEN/40"}};
        Statement& s = Statement::getInstance();
        s.openId = "held";
        s.QQnickname = "held";
        s.QQhead = "held";
        popuptest::nativeCalls().clear();
        c.arrange();
        const long sent = count("Student.other_login");
        engine->tap(*view->qqButton);
        // Longer than the 10 ms after which the fake reports, so the callback has run before the
        // checks.
        advance(50);
        EXPECT_EQ(popuptest::nativeCalls(), (std::vector<std::string>{"Loading:正在登陆中", "LoadingClose"}));
        EXPECT_EQ(count("Student.other_login"), sent);
        // The first three cases leave the outcome at Complete, and there the three held values
        // must be emptied, even when the user is not authorised. Error and Cancel must leave
        // "held" in place.
        const bool completion = social->outcome == accounttest::FakeSocialSdk::Outcome::Complete;
        EXPECT_EQ(s.openId, completion ? "" : "held");
        EXPECT_EQ(s.QQnickname, completion ? "" : "held");
        EXPECT_EQ(s.QQhead, completion ? "" : "held");
        EXPECT_EQ(message(), "");
    }
}

// Calls the rule directly on app state set by hand, without the screen or the service.
TEST_F(SignIn, NextScreenRule)
{
    struct Case {
        int schoolId, bookId;
        const char* bookName;
        const char* screen;
    };
    // The school is looked at first: with school 0 a complete book still leads to schoolView.
    // After that the book needs both an id above 0 and a name, so {5, 3, ""} gives bookView and
    // {5, 3, "b"} unitView. Negative ids count as unset, like 0.
    for (const Case& c : std::vector<Case>{{0, 3, "b", "schoolView"},
                                           {-1, 3, "b", "schoolView"},
                                           {5, 0, "b", "bookView"},
                                           {5, -1, "b", "bookView"},
                                           {5, 3, "", "bookView"},
                                           {5, 3, "b", "unitView"}}) {
        Statement& s = Statement::getInstance();
        s.schoolId = c.schoolId;
        s.bookId = c.bookId;
        s.bookName = c.bookName;
        EXPECT_EQ(LoginController::nextScreen(s), c.screen) << c.schoolId << " " << c.bookId << " " << c.bookName;
    }
}

} // namespace
