#pragma once
// The service's SQLite file through the C API: every value bound, rows as
// dynamic records of their columns by name.
#include "platform/runtime/Value.h"

#include <string>
#include <vector>

struct sqlite3;

namespace svc {

class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a script of statements without parameters (schema, seed files).
    void script(const std::string& sql);
    // One statement; params bind to ?1, ?2, ... in order.
    std::vector<kp::Value> query(const std::string& sql, const std::vector<kp::Value>& params = {});
    // The first row, or null.
    kp::Value single(const std::string& sql, const std::vector<kp::Value>& params = {});
    // Changed rows.
    int run(const std::string& sql, const std::vector<kp::Value>& params = {});
    long long lastInsertId() const;

    void begin() { script("BEGIN"); }
    void commit() { script("COMMIT"); }
    void rollback();

private:
    sqlite3* db_ = nullptr;
};

// Opens a transaction, rolls it back unless committed.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction()
    {
        if (!done_)
            db_.rollback();
    }
    void commit()
    {
        db_.commit();
        done_ = true;
    }

private:
    Database& db_;
    bool done_ = false;
};

} // namespace svc
