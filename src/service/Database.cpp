/*
 * Wraps one SQLite connection and a cache of prepared statements keyed by their SQL text. The
 * calls single and run both go through query, which takes a statement from prepared, binds the
 * parameters, steps it to the end and collects the rows. Failures leave as std::runtime_error with
 * SQLite's message. Statements belong to the cache, so a raw pointer from prepared is good only
 * until the cache is next cleared.
 */
#include "service/Database.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace svc {

namespace {
constexpr std::size_t kMaxStatements = 256;

// Leaves a cached statement ready for its next use, however its run ended.
struct Rewind {
    sqlite3_stmt* s;
    ~Rewind()
    {
        // Resetting also ends a statement that an exception left halfway, which would otherwise
        // keep its read open. A reset keeps the bound values, so they are cleared separately; a
        // later call with fewer parameters would otherwise run with old ones.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
};

void bind(sqlite3_stmt* s, int index, const kp::Value& v)
{
    if (v.is_null())
        sqlite3_bind_null(s, index);
    else if (v.is_boolean())
        sqlite3_bind_int(s, index, v.get<bool>() ? 1 : 0);
    else if (v.is_number_integer())
        sqlite3_bind_int64(s, index, v.get<sqlite3_int64>());
    else if (v.is_number_float())
        sqlite3_bind_double(s, index, v.get<double>());
    else if (v.is_string()) {
        const auto& t = v.get_ref<const std::string&>();
        // SQLite makes its own copy, so the text need not outlive this call. Passing the size
        // keeps zero bytes inside the text.
        sqlite3_bind_text(s, index, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    } else
        throw std::runtime_error("cannot bind " + v.dump());
}
} // namespace

Database::Database(const std::string& path)
{
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        // A failed open usually still leaves a handle, which holds the message and has to be
        // closed here, because the destructor does not run when the constructor throws. The
        // message is copied before the close.
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("cannot open " + path + ": " + why);
    }
    // Waits up to 2 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
}

Database::~Database()
{
    // Statements must be finalized before the close; with any left, sqlite3_close refuses and the
    // connection stays open.
    statements_.clear();
    sqlite3_close(db_);
}

void Database::Finalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

sqlite3_stmt* Database::prepared(const std::string& sql)
{
    auto it = statements_.find(sql);
    if (it != statements_.end())
        return it->second.get();
    sqlite3_stmt* raw = nullptr;
    // Compiles only the first statement of the text; several at once belong in script.
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("SQL failed: ") + sqlite3_errmsg(db_));
    // A full cache is dropped as a whole and fills again with use. The new statement is not in it
    // yet and so survives.
    if (statements_.size() >= kMaxStatements)
        statements_.clear();
    statements_.emplace(sql, std::unique_ptr<sqlite3_stmt, Finalize>(raw));
    return raw;
}

void Database::script(const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied first, since the message is SQLite's memory and is freed on the next line.
        std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQL failed: " + why);
    }
}

void Database::rollback()
{
    // The result is ignored on purpose: this runs in Transaction's destructor, where throwing
    // would end the program, and SQLite may already have rolled back by itself after an error.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::vector<kp::Value> Database::query(const std::string& sql, const std::vector<kp::Value>& params)
{
    sqlite3_stmt* raw = prepared(sql);
    Rewind rewind{raw};
    for (std::size_t i = 0; i < params.size(); ++i)
        bind(raw, static_cast<int>(i + 1), params[i]);
    std::vector<kp::Value> rows;
    for (;;) {
        int rc = sqlite3_step(raw);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw std::runtime_error(std::string("SQL failed: ") + sqlite3_errmsg(db_));
        kp::Value row = kp::Value::object();
        int n = sqlite3_column_count(raw);
        for (int c = 0; c < n; ++c) {
            // Columns of the same name share one key and the last one wins, so a join has to give
            // its columns aliases.
            const char* name = sqlite3_column_name(raw, c);
            // SQLite types each value, not the column, so the same key can hold different types in
            // different rows. Text and blobs both take the default case.
            switch (sqlite3_column_type(raw, c)) {
            case SQLITE_INTEGER:
                row[name] = static_cast<std::int64_t>(sqlite3_column_int64(raw, c));
                break;
            case SQLITE_FLOAT:
                row[name] = sqlite3_column_double(raw, c);
                break;
            case SQLITE_NULL:
                row[name] = nullptr;
                break;
            default:
                row[name] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(raw, c)),
                    static_cast<std::size_t>(sqlite3_column_bytes(raw, c)));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

kp::Value Database::single(const std::string& sql, const std::vector<kp::Value>& params)
{
    auto rows = query(sql, params);
    return rows.empty() ? kp::Value() : rows.front();
}

int Database::run(const std::string& sql, const std::vector<kp::Value>& params)
{
    query(sql, params);
    // Meaningful after INSERT, UPDATE or DELETE only; other statements leave the count of an
    // earlier change in place.
    return sqlite3_changes(db_);
}

long long Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_); }

} // namespace svc
