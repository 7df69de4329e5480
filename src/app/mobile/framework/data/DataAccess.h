#pragma once
// Runs one SQL statement on the database file, every value bound, and builds the
// INSERT and UPDATE statements of an entity from its set fields. Each statement
// commits on its own; a failure throws SqlError with SQLite's message and the text.
#include "app/mobile/framework/data/EntityBase.h"
#include "app/mobile/framework/data/SqlError.h"
#include "app/mobile/framework/data/SqlResult.h"
#include "app/mobile/framework/data/SqlStatement.h"

#include <functional>
#include <optional>
#include <string>

class SqliteConnection;

class DataAccess {
public:
    // Runs on the app's database file, or on `db` when given.
    SqlResult execute(const SqlStatement& statement,
                      const std::optional<std::string>& db = std::nullopt) const;
    // Runs on a connection the caller holds (an attached database, its own transaction).
    SqlResult execute(const SqlStatement& statement, SqliteConnection& connection) const;

    // "INSERT INTO <table> (<set fields>) values (?, ...)".
    SqlStatement getInsertSql(const EntityBase& entity) const;
    // "UPDATE <table> SET <field> = ?, ..." without a condition: the caller appends one.
    SqlStatement getUpdateSql(const EntityBase& entity) const;

    // The app's database file (the storage folder's copy). The framework sets it at start-up.
    static void setDatabasePath(const std::string& path);
    static const std::string& databasePath();

    // The app's file is kept open between statements (each still commits on its
    // own); off, every statement opens and closes its own connection.
    static void setKeepOpen(bool keepOpen);

    // Runs work as one transaction on the app's file: every statement it runs goes
    // to one connection and commits together; an exception rolls all of them back
    // and is rethrown. A transaction inside another joins the outer one.
    static void transaction(const std::function<void()>& work);
};
