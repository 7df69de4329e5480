/*
 * Turns a user name and password into a signed-in new account. register_ runs check first and
 * sends nothing when that returns a message; otherwise the request goes out, and REGISTER_COMPLETE
 * brings the answer to registerComplete. There the local student row is replaced, the shared app
 * state reset and the "keltura" store written, in this order, before the school screen opens.
 */
#include "app/controller/RegisterController.h"

#include "app/controller/LoginController.h"
#include "app/data/StudentData.h"
#include "app/enum/ViewEnum.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/model/Statement.h"
#include "app/util/DataUtil.h"
#include "platform/controls/TextRenderer.h"

#include <QString>

namespace {

using kp::Value;

constexpr int MIN_LENGTH = 5;
constexpr int MAX_LENGTH = 15;

bool isUsernameChar(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
// The range is printable ASCII without the space, and the hyphen is refused as well.
bool isPasswordChar(char32_t c) { return c >= '!' && c <= '~' && c != '-'; }

// Lengths count characters, not bytes, so a Chinese character is one.
std::u32string chars(const std::string& s) { return QString::fromStdString(s).toStdU32String(); }

// Both bounds are inclusive, and the length test runs first, so an empty string fails before a
// character is looked at.
bool matches(const std::u32string& s, bool (*allowed)(char32_t))
{
    if (s.size() < MIN_LENGTH || s.size() > MAX_LENGTH)
        return false;
    for (char32_t c : s)
        if (!allowed(c))
            return false;
    return true;
}

} // namespace

RegisterController::RegisterController(std::shared_ptr<ModelBase> model_)
    : AccountController(std::move(model_), {"Student.register"})
{
    messager->addEventListener(ServiceEvent::REGISTER_COMPLETE, this, [this](AppEvent& e) { registerComplete(e.data); });
}

// Inputs that pass leave early; for the rest the tests overwrite one another. With "ab" and "xyz"
// both length tests hold and the password message is returned. With "abcdef" and "abc-def" none of
// the tests below holds, since only the hyphen is refused, and the general message stays.
std::string RegisterController::check(const std::string& username, const std::string& password)
{
    const std::u32string user = chars(username);
    const std::u32string pass = chars(password);
    if (matches(user, isUsernameChar) && matches(pass, isPasswordChar))
        return "";
    // The last message whose condition holds.
    std::string message = "请确认您的用户名或密码是否有误！";
    // Holds the length messages back while a field is empty, so they cannot replace the
    // empty-field message.
    const bool both = !user.empty() && !pass.empty();
    if (user.empty())
        message = "用户名不能为空！";
    if (pass.empty())
        message = "密码不能为空！";
    if (both && user.size() < 6)
        message = "用户名至少6位字母或数字！";
    if (both && pass.size() < 6)
        message = "密码至少6位任意字符！";
    // The length is within the limits here, so a failed match can only come from a character that
    // is not allowed.
    if (both && !matches(user, isUsernameChar) && user.size() >= 7 && user.size() <= MAX_LENGTH)
        message = "用户名不能用中文或特殊符号，请输入字母或数字";
    return message;
}

void RegisterController::register_(const std::string& username, const std::string& password,
                                   std::shared_ptr<kp::TextRenderer> message)
{
    const std::string problem = check(username, password);
    if (!problem.empty()) {
        if (message)
            message->setText(problem);
        return;
    }
    // The pointer is moved from here, so later messages go through setMessage and not through this
    // parameter.
    startRequest(std::move(message));
    setMessage("");
    ServiceManager::register_(username, password);
}

void RegisterController::registerComplete(const Value& answer)
{
    // A refused answer ends here, before the row, the state and the store are touched.
    if (!takeAnswer(answer))
        return;
    setMessage("");
    const Value results = answer.value("results", Value::object());
    Student row;
    row.id = DataUtil::toInt(results.value("id", Value()));
    row.username = DataUtil::toText(results.value("name", Value()));
    row.createTime = DataUtil::toInt(results.value("updated", Value()));
    // A row left by an earlier account of the same id goes first: its school, book,
    // class and name belong to someone else and would come back at the next start.
    DataAccess::transaction([&row] {
        StudentData students;
        students.del(row.id);
        students.add(row);
    });

    Statement& s = Statement::getInstance();
    s.studentId = row.id;
    s.username = row.username;
    // The state is shared and may still hold an earlier pupil's choices; -1 and the emptied
    // optionals replace them.
    s.curriculumId = s.bookId = s.classId = s.syncTime = s.localTime = s.schoolId = -1;
    s.realname.reset();
    s.className.reset();
    s.avatar.reset();
    s.schoolName.reset();

    Cookie cookie(LoginController::STORE);
    cookie.setValue("studentId", row.id);
    cookie.setValue("username", row.username.value_or(""));
    cookie.flush();

    Framework::showScreen(ViewEnum::SCHOOL_VIEW);
}
