#pragma once
// A fresh database for one test: the shipped file copied to a temporary folder
// (or, before the build has laid it out, built from the same SQL scripts), with
// every row removed so each test writes exactly the rows it reads.
#include "app/data/ContentFolder.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/model/Statement.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>
#include <string>

// The values of one column over a list of records.
inline std::vector<kp::Value> column(const kp::Value& rows, const char* name)
{
    std::vector<kp::Value> out;
    for (const auto& r : rows)
        out.push_back(r[name]);
    return out;
}

class TestDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("1.5.0.db").toStdString();
        const QString shipped = QString(KELTURA_APP_DIR) + "/1.5.0.db";
        if (QFile::exists(shipped)) {
            ASSERT_TRUE(QFile::copy(shipped, QString::fromStdString(path)));
            QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
        } else {
            for (const char* script : {"/content/db/catalogue-schema.sql", "/tools/db/learning-schema.sql"}) {
                std::string sql = readFile(std::string(KELTURA_SOURCE_DIR) + script);
                ASSERT_FALSE(sql.empty()) << "no schema script " << script;
                exec(sql);
            }
        }
        for (const char* table : {"student", "book", "unit", "curriculum", "grade", "area", "sentence_log",
                                  "course_log", "unit_log", "course_log_day"})
            exec(std::string("DELETE FROM ") + table);
        DataAccess::setDatabasePath(path);
        ContentFolder::setStoreDir(dir.path().toStdString());
        Statement::getInstance().studentId = STUDENT;
    }
    void TearDown() override { Statement::getInstance().studentId = 0; }

    // Raw SQL on the test file, outside the code under test.
    void exec(const std::string& sql)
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
    kp::Value query(const std::string& sql, std::vector<kp::Value> values = {})
    {
        kp::Value rows = DataAccess().execute({sql, std::move(values)}).rows;
        return rows.is_null() ? kp::Value::array() : rows;
    }
    static std::string readFile(const std::string& file)
    {
        std::ifstream in(file);
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    static constexpr int STUDENT = 7;
    static constexpr int OTHER = 8;
    QTemporaryDir dir;
    std::string path;
};
