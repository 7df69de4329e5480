/*
 * Puts the student account calls into the method table: sign-in by password or by outside id,
 * registration, nickname and password change. Each call is a closure that reads its fields through
 * Args, looks up or changes a row of the account table, and replies through Answer. Both kinds of
 * sign-in end in loginResults, so the client gets the same shape from either. Calls that hash a
 * password first draw on context.hashesLeft, which Gateway::answer sets anew for each request and
 * which the calls of that request share.
 */
#include "service/AccountMethods.h"

#include "service/Answer.h"
#include "service/Args.h"
#include "service/PasswordHash.h"
#include "service/Store.h"

#include <stdexcept>

namespace svc {

namespace {
// Refuses the call before it hashes when the request has used its allowance;
// the client can send it again in a request of its own.
void spendHashes(ServiceContext& context, int count)
{
    // Nothing is taken when the call is refused: with 1 left, a password change that needs 2
    // throws and leaves the 1 for a later sign-in. Gateway::answer turns the exception into an
    // onStatus reply for this call alone.
    if (context.hashesLeft < count)
        throw std::runtime_error("too many password checks in one request; send them one request each");
    context.hashesLeft -= count;
}
} // namespace

// Expects a full account row, since each key read here must be one of its columns; the callers
// therefore select * and rule out a null row first.
kp::Value AccountMethods::loginResults(const kp::Value& a)
{
    kp::Value student = {
        {"memberId", a["id"]},
        {"username", a["username"]},
        {"nickname", a["nickname"]},
        {"avatar", a["avatar"]},
        {"classId", a["classId"]},
        {"className", a["className"]},
        // Without a class the reader would turn a 0 into the class name "0" and skip the class step.
        {"classNo", a["classNo"].get<long long>() > 0 ? a["classNo"] : kp::Value("")},
        {"schoolId", a["schoolId"]},
        {"schoolName", a["schoolName"]},
        {"curriculumId", a["curriculumId"]},
        {"bookId", a["bookId"]},
    };
    return {{"name", a["username"]}, {"student", student}};
}

// The closures hold references to the database and the context, not copies, so both must outlive
// the table.
void AccountMethods::install(MethodTable& table, ServiceContext& context)
{
    Database& db = context.store.db();

    table["Student.login"] = [&db, &context](const kp::Value& arg) {
        kp::Value a = db.single("SELECT * FROM account WHERE username = ?1", {Args::text(arg, "name")});
        // An account with an empty hash has no password to check. It gets the same answer as an
        // unknown name or a wrong password, and costs no hash.
        if (a.is_null() || a["passwordHash"].get<std::string>().empty())
            return Answer::fail("1001", "用户名或密码错误");
        // Spent before the check, so a wrong password uses up the allowance as well.
        spendHashes(context, 1);
        if (!PasswordHash::verify(Args::text(arg, "password"), a["passwordHash"].get<std::string>()))
            return Answer::fail("1001", "用户名或密码错误");
        return Answer::ok(loginResults(a));
    };

    table["Student.other_login"] = [&db, &context](const kp::Value& arg) {
        std::string openId = Args::text(arg, "openId");
        std::int64_t source = Args::integer(arg, "source");
        if (openId.empty())
            return Answer::fail("1008", "登录信息不完整");
        // The pair of source and openId identifies the account; a source that is missing from the
        // call reads as 0.
        kp::Value a = db.single("SELECT * FROM account WHERE source = ?1 AND openId = ?2", {source, openId});
        if (a.is_null()) {
            std::string username = "qq_" + openId;
            // The made-up name can already be taken by an ordinary registration: if someone
            // registered "qq_abc", a first sign-in with openId "abc" finds no row for its pair and
            // is answered 1002.
            if (!db.single("SELECT id FROM account WHERE username = ?1", {username}).is_null())
                return Answer::fail("1002", "用户名已被注册");
            db.run("INSERT INTO account (username, openId, source, avatar, created) VALUES (?1, ?2, ?3, '', ?4)",
                {username, openId, source, context.now()});
            // Read back by its new id, so that loginResults also finds the columns the insert left
            // to their defaults.
            a = db.single("SELECT * FROM account WHERE id = ?1", {db.lastInsertId()});
        }
        return Answer::ok(loginResults(a));
    };

    table["Student.register"] = [&db, &context](const kp::Value& arg) {
        std::string name = Args::text(arg, "name");
        std::string password = Args::text(arg, "password");
        if (name.empty())
            return Answer::fail("1010", "用户名不能为空");
        if (password.empty())
            return Answer::fail("1009", "密码不能为空");
        if (!db.single("SELECT id FROM account WHERE username = ?1", {name}).is_null())
            return Answer::fail("1002", "用户名已被注册");
        // Comes after the cheap refusals, so an empty field or a taken name costs no hash.
        spendHashes(context, 1);
        long long now = context.now();
        db.run("INSERT INTO account (username, passwordHash, created) VALUES (?1, ?2, ?3)",
            {name, PasswordHash::make(password), now});
        return Answer::ok({{"id", db.lastInsertId()}, {"name", name}, {"updated", now}});
    };

    table["Student.set_nickname"] = [&db](const kp::Value& arg) {
        // SQLite counts the rows matched, even if the nickname stays the same, so 0 means that no
        // account has this id.
        if (db.run("UPDATE account SET nickname = ?1 WHERE id = ?2",
                {Args::text(arg, "nickname"), Args::integer(arg, "memberId")}) == 0)
            return Answer::fail("1006", "用户不存在");
        return Answer::ok();
    };

    table["Student.reset_password"] = [&db, &context](const kp::Value& arg) {
        kp::Value a = db.single("SELECT * FROM account WHERE id = ?1", {Args::integer(arg, "memberId")});
        if (a.is_null())
            return Answer::fail("1006", "用户不存在");
        const std::string stored = a["passwordHash"].get<std::string>();
        if (stored.empty())
            return Answer::fail("1003", "原密码错误");
        // Both hashes are charged at once, so the change cannot run out between the check and the
        // new hash. A refusal further down gives nothing back.
        spendHashes(context, 2); // the check and the new hash
        if (!PasswordHash::verify(Args::text(arg, "oldpassword"), stored))
            return Answer::fail("1003", "原密码错误");
        // Looked at only after the old password has matched: a call with a wrong old and an empty
        // new password is answered 1003, not 1009.
        std::string fresh = Args::text(arg, "password");
        if (fresh.empty())
            return Answer::fail("1009", "密码不能为空");
        db.run("UPDATE account SET passwordHash = ?1 WHERE id = ?2", {PasswordHash::make(fresh), a["id"]});
        return Answer::ok();
    };
}

} // namespace svc
