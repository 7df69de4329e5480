/*
 * Gives each test a writable database of its own and points the app's folders and DataAccess at
 * it, so that changes end with the test. Test data goes in through exec(), on a separate SQLite
 * connection, while query() reads back through the app's own DataAccess. Heard listens on the
 * message bus for as long as it is in scope. A derived fixture calls this SetUp() before its own
 * steps and this TearDown() after them.
 */
#pragma once
// A pupil's storage folder for one test: the shipped database copied into it,
// the application folder of the build, and a fresh process (support::freshProcess).
#include "support/AppStart.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/Statement.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::exists(QString(KELTURA_APP_DIR) + "/1.5.0.db")) << "build keltura_appdir first";
        support::freshProcess();
        kp::Folders::setApplicationDir(appDir());
        kp::Folders::setStorageDir(store.path().toStdString());
        Framework::storeDir = store.path().toStdString();
        dbPath = store.filePath("1.5.0.db").toStdString();
        ASSERT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", QString::fromStdString(dbPath)));
        // QFile::copy() carries the permissions over, so a read-only source would give a copy that
        // exec() cannot change.
        QFile::setPermissions(QString::fromStdString(dbPath), QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(dbPath);
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        support::freshProcess();
        kp::Folders::reset();
    }
    virtual std::string appDir() const { return KELTURA_APP_DIR; }

    // Raw SQL on the pupil's file, beside the code under test.
    void exec(const std::string& sql) const { execOn(dbPath, sql); }
    // The error text is copied before it is freed, and the connection is closed before the ASSERT,
    // which returns at once on failure.
    static void execOn(const std::string& path, const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql;
    }
    kp::Value query(const std::string& sql, std::vector<kp::Value> values = {}) const
    {
        // A null result becomes an empty array, so callers can compare with [] and loop without a
        // special case.
        kp::Value rows = DataAccess().execute({sql, std::move(values)}).rows;
        return rows.is_null() ? kp::Value::array() : rows;
    }

    // Counts the events of one type on the bus while it lives.
    struct Heard {
        explicit Heard(std::string type_) : type(std::move(type_))
        {
            // The callback holds this object's address, so a Heard must stay where it was
            // constructed and not be copied.
            id = Messager::getInstance().addEventListener(type, [this](AppEvent& e) { events.push_back(e.data); });
        }
        ~Heard() { Messager::getInstance().removeEventListener(type, id); }
        std::string type;
        Messager::Id id = 0;
        std::vector<kp::Value> events;
    };

    QTemporaryDir store;
    std::string dbPath;
};
