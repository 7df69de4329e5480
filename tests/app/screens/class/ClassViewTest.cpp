// Joining a class by its number against keltura-service (class numbers there are
// school id x 100 + grade x 10 + n): the number as sent, the stored class, the
// refusal's message, offline, and the ways out.
#include "ClassFixture.h"

#include "app/controller/ClassController.h"
#include "app/model/ClassModel.h"
#include "app/view/ClassView.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"

namespace {

using namespace classtest;

// The whole text must be a number, apart from blanks around it, so "12abc" gives 0 and not 12.
// Fractions are cut towards zero: -7.9 becomes -7. Larger values wrap at 32 bits: 4294967297 is
// 2^32 + 1 and gives 1, while 2147483648 is 2^31 and gives -2147483648. "1e400" is beyond a
// double's range and ends as 0, like "Infinity".
TEST(ClassNumber, ReadAsANumberThenA32BitInteger)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {"", 0},          {"   ", 0},      {"100121", 100121}, {" 100121 ", 100121}, {"7.9", 7},
        {"-7.9", -7},     {"12abc", 0},    {"abc", 0},         {"1e3", 1000},        {"0x1A", 26},
        {"4294967297", 1}, {"2147483648", -2147483648}, {"-1", -1}, {".5", 0},         {"1.", 1},
        {"1 2", 0},       {"+3", 3},       {"Infinity", 0},    {"1e400", 0},         {"e5", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(ClassView::classNumberOf(text), number) << '"' << text << '"';
}

class ClassScreen : public ClassFixture {
protected:
    void SetUp() override
    {
        ClassFixture::SetUp();
        if (HasFatalFailure())
            return;
        auto model = std::make_shared<ClassModel>();
        auto controller = std::make_shared<ClassController>(model);
        view = std::make_shared<ClassView>(model, controller);
        place(view);
        countAnswers(ServiceEvent::BIND_CLASS_COMPLETE);
        // Shown before classView so that there is a screen to go back to; the tests expect to land
        // on it when they leave.
        Framework::showScreen("settingView");
        show("classView");
    }
    // Types the number and taps "确定"; waits for the n-th answer when one is due.
    void join(const std::string& text, int n = 1)
    {
        view->classInput->setText(text);
        engine->tap(*view->confirmBtn);
        ASSERT_TRUE(answered(ServiceEvent::BIND_CLASS_COMPLETE, n));
    }
    std::string message() const { return view->validateTxt->text(); }

    // The same object as screen in the base, kept under its own type to reach the input and the
    // buttons.
    std::shared_ptr<ClassView> view;
};

TEST_F(ClassScreen, AValidNumberJoinsTheClass)
{
    // An old failure text is put in first, so the empty line checked below shows that joining
    // cleared it.
    view->validateTxt->setText(ClassController::FAILED_TEXT);
    join(" 100121 ");
    // Compares the whole argument, so an additional field would fail too. The blanks around the
    // typed number are gone and it is sent as a number, not as text.
    EXPECT_EQ(callsOf("Student.bind_class")[0], (Value{{"memberId", pupil}, {"classId", 100121}, {"applicationId", 256}}));
    EXPECT_EQ(count("Loading:正在请求服务器"), 1);
    EXPECT_EQ(count("LoadingClose"), 1);
    EXPECT_EQ(message(), "");
    const Value row = studentRow();
    EXPECT_EQ(row["classId"], 100121);
    EXPECT_EQ(row["className"], "高中二年级（1）班");
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.classId, 100121);
    EXPECT_EQ(s.className.value_or(""), "高中二年级（1）班");

    EXPECT_EQ(topMessage(), "加入班级成功！");
    ASSERT_TRUE(tapLabel("确定"));
    EXPECT_EQ(shownLast(), "settingView");
}

TEST_F(ClassScreen, AnUnknownNumberShowsTheMessageAndKeepsTheInput)
{
    join("100199");
    EXPECT_EQ(message(), "加入失败,请输入正确的班级号");
    EXPECT_EQ(view->classInput->text(), "100199");
    // The refusal appears in the screen's own line; no popup opens for it.
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(Statement::getInstance().classId, 0);
    EXPECT_EQ(studentRow()["classId"], 0);
    EXPECT_EQ(count("LoadingClose"), 1);

    // Leaving and coming back uses the same view object, so the empty fields come from clean() or
    // update() and not from a new screen.
    leave("settingView");
    show("classView");
    EXPECT_EQ(message(), "");
    EXPECT_EQ(view->classInput->text(), "");
}

TEST_F(ClassScreen, TheTypedTextAsSent)
{
    // Text that is no number is not held back: it goes out as 0 and the service refuses it. 7 is
    // sent for "7.9" and refused as well.
    const std::vector<std::pair<std::string, int>> cases = {{"", 0}, {"100121abc", 0}, {"7.9", 7}};
    int n = 0;
    for (const auto& [text, sent] : cases) {
        // n is raised before the call, so it is the number of answers to wait for, and n - 1 is
        // the index of this call.
        join(text, ++n);
        EXPECT_EQ(callsOf("Student.bind_class")[n - 1]["classId"], sent) << '"' << text << '"';
        EXPECT_EQ(message(), "加入失败,请输入正确的班级号");
    }
}

TEST_F(ClassScreen, OfflineSendsNothing)
{
    popuptest::connected() = false;
    view->classInput->setText("100121");
    engine->tap(*view->confirmBtn);
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    EXPECT_EQ(view->classInput->text(), "100121");
    // The condition never holds, so this waits its full time and gives a late request the chance
    // to show up.
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(callsOf("Student.bind_class").empty());
    EXPECT_EQ(count("Loading:正在请求服务器"), 0);
}

TEST_F(ClassScreen, AClassNameWithQuotesIsStoredAsReceived)
{
    // Holds both kinds of quote, which would break an SQL text put together from the name without
    // escaping.
    const std::string name = "高一\"实验\"班 O'Neil's";
    // The class is added straight to the service's own database, and the connection is closed
    // before the service has to read it. The id follows the number scheme: 1001 x 100 + 3 x 10 + 3
    // = 100133.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((service->dataDir() + "/keltura-service.db").toStdString().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO class (id, schoolId, gradeId, classNo, name) VALUES (100133, 1001, 3, 3, ?)",
                                 -1, &st, nullptr), SQLITE_OK);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    sqlite3_close(db);

    join("100133");
    EXPECT_EQ(studentRow()["className"], name);
    EXPECT_EQ(Statement::getInstance().className.value_or(""), name);
}

TEST_F(ClassScreen, AnAnswerWithoutACodeOnlyClosesTheIndicator)
{
    // Complete, valid results, so only the missing, empty or numeric err_no can be the reason that
    // nothing is stored.
    const Value results = {{"classId", 100121}, {"className", "高中二年级（1）班"}};
    const std::vector<Value> answers = {
        Value{{"err_msg", ""}, {"results", results}},
        Value{{"err_no", ""}, {"results", results}},
        Value{{"err_no", 0}, {"results", results}}, // the number 0 fails the non-empty test
    };
    for (const Value& answer : answers) {
        SCOPED_TRACE(answer.dump());
        // Each round expects exactly one LoadingClose, so the calls of the round before must go.
        nativeCalls().clear();
        // Dispatched directly, without a request; the effects are checked straight afterwards with
        // no wait.
        Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::BIND_CLASS_COMPLETE, answer));
        EXPECT_EQ(count("LoadingClose"), 1);
        EXPECT_EQ(message(), "");
        EXPECT_TRUE(popups().empty());
        EXPECT_EQ(Statement::getInstance().classId, 0);
        EXPECT_EQ(studentRow()["classId"], 0);
    }
}

TEST_F(ClassScreen, ALostCallClosesTheIndicatorAndSaysSo)
{
    // Stopped only now, because set-up needs the service to register the pupil. join() cannot be
    // used here, since it waits for an answer event.
    service->stop();
    view->classInput->setText("100121");
    engine->tap(*view->confirmBtn);
    ASSERT_TRUE(waitFor([&] { return !alerts().empty(); }));
    EXPECT_EQ(alerts(), std::vector<std::string>{"请检查网络连接！"});
    EXPECT_EQ(count("LoadingClose"), 1);
    EXPECT_EQ(view->classInput->text(), "100121");
}

TEST_F(ClassScreen, WaysOut)
{
    engine->tap(*view->noClassBtn);
    EXPECT_EQ(shownLast(), "settingView");

    show("classView");
    engine->tap(*view->backBtn);
    EXPECT_EQ(shownLast(), "settingView");
    // The tap on back switches the button off, and showing the screen again has to switch it on,
    // or the pupil could not leave a second time.
    EXPECT_FALSE(view->backBtn->touchable());
    show("classView");
    EXPECT_TRUE(view->backBtn->touchable());
    // With no pupil signed in, the same button leads to the sign-in screen instead of the
    // settings.
    Statement::getInstance().studentId = 0;
    engine->tap(*view->backBtn);
    EXPECT_EQ(shownLast(), "loginView");
}

} // namespace
