// Registration: the checks before the request, the new account against
// keltura-service with its row, app state and store, a taken name, offline,
// and the agreement line.
#include "AccountFixture.h"

#include "app/StartUpServices.h"
#include "app/controller/RegisterController.h"
#include "app/model/RegisterModel.h"
#include "app/view/RegisterView.h"

namespace {

using kp::Value;

class Registration : public accounttest::ScreenFixture<RegisterModel, RegisterController, RegisterView> {
protected:
    void type(const std::string& name, const std::string& password)
    {
        view->usernameInput->setText(name);
        view->passwordInput->setText(password);
    }
    Value registerAs(const std::string& name, const std::string& password)
    {
        return answerOf(ServiceEvent::REGISTER_COMPLETE, [&] {
            type(name, password);
            engine->tap(*view->registerButton);
        });
    }
};

TEST_F(Registration, ChecksBeforeTheRequest)
{
    struct Case {
        const char* name;
        const char* password;
        const char* message; // "" passes
    };
    const std::vector<Case> cases = {
        {"", "", "密码不能为空！"},
        {"", "secret1", "用户名不能为空！"},
        {"abcde", "", "密码不能为空！"},
        {"abc", "1", "密码至少6位任意字符！"},
        {"abcde", "12", "密码至少6位任意字符！"},
        {"abc", "secret1", "用户名至少6位字母或数字！"},
        {"abcde", "12345", ""},
        {"abcdefghijklmno", "!\"#$%&'()*+,./~", ""},
        {"abc中defg", "secret1", "用户名不能用中文或特殊符号，请输入字母或数字"},
        {"abc中de", "secret1", "请确认您的用户名或密码是否有误！"},
        {"pupil01", "pass word", "请确认您的用户名或密码是否有误！"},
        {"pupil01", "pass-word", "请确认您的用户名或密码是否有误！"},
        {"pupil01", "密码密码密码", "请确认您的用户名或密码是否有误！"},
        {"pupil_01", "secret1", "用户名不能用中文或特殊符号，请输入字母或数字"},
        {"abcd", "abcd", "密码至少6位任意字符！"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegisterController::check(c.name, c.password), c.message) << c.name << " / " << c.password;

    // A failed check is shown and nothing goes out.
    const long sent = count("Student.register");
    type("abc", "1");
    engine->tap(*view->registerButton);
    advance(200);
    EXPECT_EQ(message(), "密码至少6位任意字符！");
    EXPECT_EQ(count("Student.register"), sent);
    EXPECT_TRUE(popuptest::nativeCalls().empty());
}

TEST_F(Registration, ANewAccountLeadsToTheSchool)
{
    Statement& s = Statement::getInstance();
    s.bookName = "前一位同学的书";
    s.realname = "someone";
    view->messageLine->setText("old");
    kp::Log::startCapture();
    const std::size_t before = nav.shown.size();
    const Value answer = registerAs("newpupil1", "pass12");
    ASSERT_TRUE(waitForScreen(before));
    EXPECT_FALSE(kp::Log::contains("pass12"));
    kp::Log::stopCapture();
    EXPECT_EQ(lastShown(), "schoolView");
    EXPECT_EQ(message(), "");
    const Value sent = service->calls().back()["argument"];
    EXPECT_EQ(sent["name"], "newpupil1");
    EXPECT_EQ(sent["applicationId"], 256);
    EXPECT_EQ(sent["type"], 1);

    const int id = answer["results"]["id"].get<int>();
    const Value row = studentRow(id);
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["username"], "newpupil1");
    EXPECT_EQ(row["createTime"], answer["results"]["updated"]);
    EXPECT_EQ(row["schoolId"], 0);
    EXPECT_EQ(s.studentId, id);
    EXPECT_EQ(s.username.value_or(""), "newpupil1");
    for (int v : {s.curriculumId, s.bookId, s.classId, s.syncTime, s.localTime, s.schoolId})
        EXPECT_EQ(v, -1);
    EXPECT_FALSE(s.realname.has_value());
    EXPECT_EQ(s.bookName.value_or(""), "前一位同学的书") << "the book name stays";
    EXPECT_EQ(storedOnDisk("studentId"), id);
    EXPECT_EQ(storedOnDisk("username"), "newpupil1");
    EXPECT_EQ(popuptest::nativeCalls(), (std::vector<std::string>{"Loading:正在请求服务器", "LoadingClose"}));
}

// A device row of the same id (another account the service gave that id before,
// on an older service database) must not hand its school, book, class and name
// to the new pupil: after a restart they would be read back as the new pupil's.
TEST_F(Registration, ANewAccountOverAnOldRowOfItsIdLeavesANewRow)
{
    const std::size_t before = nav.shown.size();
    const Value answer = registerAs("newpupil2", "pass12");
    ASSERT_TRUE(waitForScreen(before));
    const int id = answer["results"]["id"].get<int>();
    const Value fresh = studentRow(id);
    ASSERT_TRUE(fresh.is_object());

    DataAccess().execute({"UPDATE student SET realname = '旧同学', avatar = 'a.png', classId = 5, className = '（2）班',"
                          " schoolId = 9, schoolName = '旧学校', curriculumId = 1, bookId = 1, goldCount = 3,"
                          " syncTime = 100, localTime = 200 WHERE id = ?",
                          {id}});
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::REGISTER_COMPLETE, answer));
    EXPECT_EQ(studentRow(id), fresh) << "every column but the answer's is as in a new row";
    const Value count = DataAccess().execute({"SELECT COUNT(*) AS n FROM student WHERE id = ?", {id}}).rows;
    EXPECT_EQ(count[0]["n"], 1);

    // The next start reads the row back for the stored pupil.
    Statement::getInstance().reset();
    StartUpServices::fillStatement();
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.studentId, id);
    EXPECT_EQ(s.schoolId, 0);
    EXPECT_EQ(s.bookId, 0);
    EXPECT_EQ(s.classId, 0);
    EXPECT_EQ(s.realname.value_or(""), "");
    EXPECT_EQ(s.schoolName.value_or(""), "");
}

TEST_F(Registration, ATakenNameShowsTheServicesMessage)
{
    newAccount("takenname", "pass12"); // through the screen's listener too
    Statement::getInstance().reset();
    Cookie("keltura").setValue("studentId", 0);
    const std::size_t before = nav.shown.size();
    registerAs("takenname", "other12");
    EXPECT_EQ(message(), "用户名已被注册");
    EXPECT_EQ(nav.shown.size(), before);
    EXPECT_EQ(Statement::getInstance().studentId, 0);
    EXPECT_EQ(stored("studentId"), 0);
}

TEST_F(Registration, OfflineAndTheAgreementLine)
{
    popuptest::connected() = false;
    const long sent = count("Student.register");
    view->messageLine->setText("old");
    type("pupil0001", "pass12");
    engine->tap(*view->registerButton);
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_EQ(message(), "") << "the line is emptied first";
    EXPECT_TRUE(tapLabel("确定"));

    engine->tap(*view->agreementArea);
    EXPECT_EQ(popups().size(), 1u) << "the agreement needs a connection";
    EXPECT_TRUE(tapLabel("确定"));
    EXPECT_TRUE(nav.shown.empty());
    advance(500);
    EXPECT_EQ(count("Student.register"), sent);

    popuptest::connected() = true;
    engine->tap(*view->agreementArea);
    EXPECT_EQ(lastShown(), "policyView");

    EXPECT_EQ(view->agreementLine->text(), "注册即表示已阅读并同意“Keltura用户协议”");
    engine->tap(*view->backButton);
    EXPECT_EQ(lastShown(), "startView");
    view->update();
    type("pupil01", "secret");
    shoot("registerView");
}

// Not only a clean tap: a touch that moves along the line and ends on it opens
// the agreement; one that leaves the line before it ends does not.
TEST_F(Registration, ATouchThatEndsOnTheAgreementLineOpensIt)
{
    const QRectF line = view->agreementArea->getBounds(&engine->stage());
    const QPointF from(line.left() + line.width() * 0.3, line.center().y());
    engine->drag(from, from + QPointF(line.width() * 0.4, 0)); // far beyond a tap's 20 units
    EXPECT_EQ(lastShown(), "policyView");

    nav.shown.clear();
    engine->drag(from, from + QPointF(0, line.height() * 3)); // ends below the line
    EXPECT_TRUE(nav.shown.empty());
    EXPECT_TRUE(popups().empty());
}

} // namespace
