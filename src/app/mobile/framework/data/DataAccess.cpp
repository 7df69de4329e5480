/*
 * Runs single SQL statements against SQLite and builds inserts and updates from entities. A
 * statement is prepared, checked, bound and stepped by run, which collects the rows, insert id and
 * change count. All DataAccess objects share one path and at most one kept connection; execute
 * reuses it, opens a temporary one, or takes the caller's. transaction pins the kept connection,
 * so calls on the default database made inside the work join it. Errors from SQLite surface as
 * SqlError.
 */
#include "app/mobile/framework/data/DataAccess.h"

#include "app/mobile/framework/data/SqliteConnection.h"
#include "platform/runtime/Log.h"

#include <sqlite3.h>

#include <cctype>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// One instance serves the whole process, so a path set or a transaction begun through one
// DataAccess applies to the others.
struct Shared {
    std::string path;
    bool keepOpen = true;
    std::unique_ptr<SqliteConnection> kept; // the app's file, while keepOpen or in a transaction
    // Either 0 or 1: a nested transaction call joins the running one without counting.
    int transactions = 0;
};
Shared& shared()
{
    static Shared s;
    return s;
}

// Finalizes the statement on every way out of run, including a throw; an unfinalized statement
// would hinder closing the connection.
struct StmtCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtCloser>;

// The index counts from 1, as SQLite does. Booleans are stored as 1 or 0.
void bind(sqlite3* db, sqlite3_stmt* stmt, int index, const kp::Value& v, const std::string& sql)
{
    int rc = SQLITE_OK;
    switch (v.type()) {
    case kp::Value::value_t::null:
        rc = sqlite3_bind_null(stmt, index);
        break;
    case kp::Value::value_t::boolean:
        rc = sqlite3_bind_int(stmt, index, v.get<bool>() ? 1 : 0);
        break;
    case kp::Value::value_t::number_integer:
    case kp::Value::value_t::number_unsigned:
        rc = sqlite3_bind_int64(stmt, index, v.get<sqlite3_int64>());
        break;
    case kp::Value::value_t::number_float:
        rc = sqlite3_bind_double(stmt, index, v.get<double>());
        break;
    case kp::Value::value_t::string: {
        const auto& s = v.get_ref<const std::string&>();
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the bound value need not outlive
        // this call.
        rc = sqlite3_bind_text64(stmt, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    case kp::Value::value_t::binary: {
        const auto& b = v.get_binary();
        rc = sqlite3_bind_blob64(stmt, index, b.data(), b.size(), SQLITE_TRANSIENT);
        break;
    }
    // Arrays and objects have no SQLite counterpart and are refused.
    default:
        throw SqlError("cannot bind a value of type " + std::string(v.type_name()) + " to parameter " +
                           std::to_string(index),
                       sql);
    }
    if (rc != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(db), sql);
}

// NULL becomes an empty Value. Text and blobs take their length from SQLite, so zero bytes inside
// them survive.
kp::Value column(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return kp::Value(static_cast<std::int64_t>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return kp::Value(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return kp::Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                     static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    case SQLITE_BLOB: {
        auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
        std::vector<std::uint8_t> bytes(p, p + sqlite3_column_bytes(stmt, i));
        return kp::Value::binary(std::move(bytes));
    }
    default:
        return kp::Value();
    }
}

SqlResult run(sqlite3* db, const SqlStatement& statement)
{
    const std::string& sql = statement.text;
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &raw, &tail) != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(db), sql);
    Stmt stmt(raw);
    // Text that is empty or just a comment prepares without error but yields no statement.
    if (!stmt)
        throw SqlError("no statement in the text", sql);
    // SQLite compiles the first statement and points tail at the rest. Spaces and semicolons may
    // follow; "SELECT 1; SELECT 2" is refused before anything runs.
    for (const char* p = tail; p && *p; ++p)
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';')
            throw SqlError("more than one statement in the text", sql);
    // Checked up front because SQLite treats an unbound placeholder as NULL, which would hide a
    // missing value.
    int expected = sqlite3_bind_parameter_count(stmt.get());
    if (expected != static_cast<int>(statement.values.size()))
        throw SqlError("the statement has " + std::to_string(expected) + " placeholders but " +
                           std::to_string(statement.values.size()) + " values",
                       sql);
    for (std::size_t i = 0; i < statement.values.size(); ++i)
        bind(db, stmt.get(), static_cast<int>(i + 1), statement.values[i], sql);

    // A kept connection remembers the previous statement's insert id and changes;
    // report only what this statement did, as a fresh connection would.
    sqlite3_set_last_insert_rowid(db, 0);
    const auto totalBefore = sqlite3_total_changes64(db);

    SqlResult result;
    int columns = sqlite3_column_count(stmt.get());
    for (;;) {
        int rc = sqlite3_step(stmt.get());
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw SqlError(sqlite3_errmsg(db), sql);
        // The array is created with the first row, so a statement that returns none leaves rows as
        // it was.
        if (result.rows.is_null())
            result.rows = kp::Value::array();
        kp::Value row = kp::Value::object();
        // Columns are keyed by name: when two share one, the later replaces the earlier, so joins
        // need aliases.
        for (int i = 0; i < columns; ++i)
            row[sqlite3_column_name(stmt.get(), i)] = column(stmt.get(), i);
        result.rows.push_back(std::move(row));
    }
    result.lastInsertId = sqlite3_last_insert_rowid(db);
    // After an UPDATE of 3 rows, a SELECT would still find sqlite3_changes at 3; the unchanged
    // total shows that it did nothing, and 0 is reported.
    result.changes = sqlite3_total_changes64(db) != totalBefore ? sqlite3_changes(db) : 0;
    return result;
}

} // namespace

// An explicit db always gets its own short-lived connection, even during a transaction, so its
// work is not part of that transaction.
SqlResult DataAccess::execute(const SqlStatement& statement, const std::optional<std::string>& db) const
{
    kp::Log::line(statement.text); // the text only: bound values may be personal
    Shared& s = shared();
    const std::string& path = db ? *db : s.path;
    try {
        if (!db && (s.keepOpen || s.transactions > 0)) {
            // Outside a transaction the kept connection is reopened when the path differs or the
            // file behind it was replaced. Inside one it is left alone, since closing it would
            // lose the uncommitted work.
            if (!s.kept || (s.transactions == 0 && (s.kept->path() != path || !s.kept->stillNamesOpenedFile()))) {
                s.kept.reset();
                s.kept = std::make_unique<SqliteConnection>(path);
            }
            return run(s.kept->handle(), statement);
        }
        SqliteConnection connection(path);
        return run(connection.handle(), statement);
    } catch (const SqlError& e) {
        // An error raised without SQL text gets the statement's text added, so the caller can see
        // what was being run.
        if (e.sql().empty())
            throw SqlError(e.message(), statement.text);
        throw;
    }
}

// Uses the caller's connection and leaves the shared one untouched.
SqlResult DataAccess::execute(const SqlStatement& statement, SqliteConnection& connection) const
{
    kp::Log::line(statement.text);
    return run(connection.handle(), statement);
}

namespace {
// The set fields of an entity in field order: texts as text, integers as integers.
void eachSetField(const EntityBase& entity, const std::function<void(const char*, kp::Value)>& fn)
{
    for (const auto& f : entity.fields()) {
        if (!EntityBase::isSet(f))
            continue;
        if (auto i = std::get_if<const int*>(&f.slot))
            fn(f.name, **i);
        else
            fn(f.name, **std::get<const EntityBase::Text*>(f.slot));
    }
}
} // namespace

// Fields id and name give "INSERT INTO t (id, name) values (?, ?)", with the values in the same
// order. At least one field must be set, as SQLite accepts no empty column list.
SqlStatement DataAccess::getInsertSql(const EntityBase& entity) const
{
    SqlStatement out;
    std::string columns, marks;
    eachSetField(entity, [&](const char* name, kp::Value v) {
        columns += (columns.empty() ? "" : ", ") + std::string(name);
        marks += marks.empty() ? "?" : ", ?";
        out.values.push_back(std::move(v));
    });
    out.text = "INSERT INTO " + entity.tableName() + " (" + columns + ") values (" + marks + ")";
    return out;
}

// The text ends after the assignments. Without a WHERE appended, along with its values after
// these, it changes every row of the table.
SqlStatement DataAccess::getUpdateSql(const EntityBase& entity) const
{
    SqlStatement out;
    std::string assignments;
    eachSetField(entity, [&](const char* name, kp::Value v) {
        assignments += (assignments.empty() ? "" : ", ") + std::string(name) + " = ?";
        out.values.push_back(std::move(v));
    });
    out.text = "UPDATE " + entity.tableName() + " SET " + assignments;
    return out;
}

void DataAccess::setDatabasePath(const std::string& path)
{
    Shared& s = shared();
    // Switching would close the connection that the running transaction depends on.
    if (s.transactions > 0)
        throw std::logic_error("the database file cannot change during a transaction");
    s.kept.reset(); // even for the same path: the file may have been replaced
    s.path = path;
}

const std::string& DataAccess::databasePath() { return shared().path; }

// Turning it off during a transaction leaves the connection open; transaction closes it at its
// end.
void DataAccess::setKeepOpen(bool keepOpen)
{
    Shared& s = shared();
    s.keepOpen = keepOpen;
    if (!keepOpen && s.transactions == 0)
        s.kept.reset();
}

namespace {
void script(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(db), sql);
}
} // namespace

// A nested call just runs its work, so its changes are committed or rolled back with the outermost
// call. An exception from it undoes everything if it reaches that level.
void DataAccess::transaction(const std::function<void()>& work)
{
    Shared& s = shared();
    if (s.transactions > 0) {
        work();
        return;
    }
    if (!s.kept || s.kept->path() != s.path || !s.kept->stillNamesOpenedFile()) {
        s.kept.reset();
        s.kept = std::make_unique<SqliteConnection>(s.path);
    }
    sqlite3* db = s.kept->handle();
    kp::Log::line("BEGIN IMMEDIATE");
    // IMMEDIATE takes the write lock now rather than at the first write. The count rises
    // afterwards, so a failed BEGIN leaves no transaction recorded.
    script(db, "BEGIN IMMEDIATE");
    ++s.transactions;
    auto end = [&s] {
        --s.transactions;
        if (!s.keepOpen)
            s.kept.reset();
    };
    try {
        work();
        kp::Log::line("COMMIT");
        script(db, "COMMIT");
    } catch (...) {
        kp::Log::line("ROLLBACK");
        // Some errors make SQLite roll back by itself, which turns autocommit on again; a second
        // ROLLBACK would then fail. A failed COMMIT can leave the transaction open, and it is
        // undone here.
        if (!sqlite3_get_autocommit(db))
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        end();
        throw;
    }
    end();
}
