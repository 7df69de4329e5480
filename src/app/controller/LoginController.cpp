/*
 * Sends the two kinds of sign-in and handles their common answer. loginComplete turns the answer
 * into a student row, merges it into the stored students, and reads the stored row back to fill
 * the Statement singleton, so the app state also gets values that the answer left out. It then
 * writes the cookie and opens the first screen whose choice is still missing. That screen is
 * derived from Statement, so the state must be filled before nextScreen is called.
 */
#include "app/controller/LoginController.h"

#include "app/data/BookData.h"
#include "app/data/StudentData.h"
#include "app/enum/ViewEnum.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/model/Statement.h"
#include "app/util/DataUtil.h"

namespace {

using kp::Value;

// Gives null for a missing name or a value that is not an object, so nested lookups need no checks
// between them.
Value field(const Value& object, const char* name)
{
    return object.is_object() ? object.value(name, Value()) : Value();
}

// The row as the answer gives it; ids of 0 stay unset so the stored ones survive.
Student rowOf(const Value& results, const Value& s)
{
    Student row;
    row.id = DataUtil::toInt(field(s, "memberId"));
    row.username = DataUtil::toText(field(results, "name"));
    row.realname = DataUtil::toText(field(s, "nickname"));
    row.avatar = DataUtil::toText(field(s, "avatar"));
    // Unlike the three ids in the loop below, classId is assigned even when it is 0.
    row.classId = DataUtil::toInt(field(s, "classId"));
    row.className = DataUtil::toText(field(s, "className"));
    // An absent or empty class name falls back to the class number.
    if (!row.className || row.className->empty())
        row.className = DataUtil::toText(field(s, "classNo"));
    row.schoolName = DataUtil::toText(field(s, "schoolName"));
    for (auto [name, slot] : {std::pair{"curriculumId", &row.curriculumId}, std::pair{"bookId", &row.bookId},
                              std::pair{"schoolId", &row.schoolId}})
        if (const int v = DataUtil::toInt(field(s, name)); v != 0)
            *slot = v;
    return row;
}

int intOf(const Value& row, const char* name) { return DataUtil::toInt(field(row, name)); }
std::optional<std::string> textOf(const Value& row, const char* name) { return DataUtil::toText(field(row, name)); }

void fillStatement(const Value& row)
{
    Statement& st = Statement::getInstance();
    st.studentId = intOf(row, "id");
    st.username = textOf(row, "username");
    st.realname = textOf(row, "realname");
    st.classId = intOf(row, "classId");
    st.className = textOf(row, "className");
    st.avatar = textOf(row, "avatar");
    st.syncTime = intOf(row, "syncTime");
    st.localTime = intOf(row, "localTime");
    st.schoolId = intOf(row, "schoolId");
    st.schoolName = textOf(row, "schoolName");
    st.curriculumId = intOf(row, "curriculumId");
    st.bookId = intOf(row, "bookId");
    // With no book chosen bookName keeps its former value, which does not mislead nextScreen
    // because that tests bookId first.
    if (st.bookId > 0) {
        const std::optional<Value> book = BookData().getSingle(st.bookId);
        // An id that BookData does not know gives an empty name, which leads to the book screen.
        st.bookName = book ? textOf(*book, "name").value_or("") : "";
    }
}

} // namespace

LoginController::LoginController(std::shared_ptr<ModelBase> model_)
    : AccountController(std::move(model_), {"Student.login", "Student.other_login"})
{
    // Both login and otherLogin are answered through this one event.
    messager->addEventListener(ServiceEvent::LOGIN_COMPLETE, this, [this](AppEvent& e) { loginComplete(e.data); });
}

void LoginController::login(const std::string& username, const std::string& password, int syncTime,
                            std::shared_ptr<kp::TextRenderer> message)
{
    // Comes before the request is sent, so the message line is in place when the answer arrives.
    startRequest(std::move(message));
    ServiceManager::login(username, password, syncTime);
}

void LoginController::otherLogin(const std::string& openId, const std::string& name, int platform,
                                 std::shared_ptr<kp::TextRenderer> message)
{
    startRequest(std::move(message));
    ServiceManager::otherLogin(openId, name, platform);
}

std::string LoginController::nextScreen(const Statement& s)
{
    // The school comes before the book: school 0 with book 12 gives the school screen, school 5
    // with book 0 the book screen, and school 5 with a named book 12 the unit screen.
    if (s.schoolId <= 0)
        return ViewEnum::SCHOOL_VIEW;
    if (s.bookId <= 0 || s.bookName.value_or("").empty())
        return ViewEnum::BOOK_VIEW;
    return ViewEnum::UNIT_VIEW;
}

void LoginController::loginComplete(const Value& answer)
{
    // On a refusal takeAnswer has already shown the message; row, state and cookie stay untouched.
    if (!takeAnswer(answer))
        return;
    setMessage("");
    const Value results = field(answer, "results");
    const Value s = field(results, "student");
    const Student row = rowOf(results, s);

    StudentData students;
    if (students.getSingle(row.id))
        students.update(row);
    else
        students.add(row);
    // Uses the stored row, not the one built from the answer, because fields left unset there have
    // their kept values only in the store.
    fillStatement(students.getSingle(row.id).value_or(Value::object()));

    Cookie cookie(STORE);
    cookie.setValue("studentId", row.id);
    // Taken from the student object, whereas the row's username comes from the "name" of results;
    // anything but text is stored as empty.
    cookie.setValue("username", field(s, "username").is_string() ? field(s, "username") : Value(""));
    cookie.flush();

    Framework::showScreen(nextScreen(Statement::getInstance()));
}
