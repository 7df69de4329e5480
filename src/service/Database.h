#pragma once
// The service's SQLite file through the C API: every value bound, rows as
// dynamic records of their columns by name.
#include "platform/runtime/Value.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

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
    struct Finalize {
        void operator()(sqlite3_stmt* s) const;
    };
    // Statements by their text: the SQL comes from the code, a set of fixed texts,
    // and preparing them again for every call cost more than running them.
    sqlite3_stmt* prepared(const std::string& sql);

    sqlite3* db_ = nullptr;
    std::unordered_map<std::string, std::unique_ptr<sqlite3_stmt, Finalize>> statements_;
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
