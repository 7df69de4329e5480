// The merge's one transaction: every statement inside commits together or not at all,
// whether the app keeps its connection open or opens one per statement.
#include "app/mobile/framework/data/DataAccess.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The parameter says whether the connection is kept open. Each test works on its own copy of the
// shipped database, in a directory that is removed with the fixture.
class Transaction : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        path = dir.filePath("1.5.0.db").toStdString();
        ASSERT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", QString::fromStdString(path)));
        // QFile::copy carries the source's permissions over, so a read-only original would give a
        // copy that cannot be written.
        QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(path);
        DataAccess::setKeepOpen(GetParam());
        run("DELETE FROM unit_log");
    }
    // The setting is static and would otherwise stay changed for later tests in the same process.
    void TearDown() override { DataAccess::setKeepOpen(true); }
    void run(const std::string& sql) const { DataAccess().execute({sql}); }
    int count() const
    {
        return DataAccess().execute({"SELECT count(*) AS n FROM unit_log"}).rows[0]["n"].get<int>();
    }
    QTemporaryDir dir;
    std::string path;
};

TEST_P(Transaction, CommitsTogetherOrNotAtAll)
{
    EXPECT_THROW(DataAccess::transaction([&] {
        run("INSERT INTO unit_log (unitId) VALUES (1)");
        // The inner call must not commit by itself: row 2 has to disappear with row 1 when the
        // outer transaction fails.
        DataAccess::transaction([&] { run("INSERT INTO unit_log (unitId) VALUES (2)"); }); // joins the outer one
        EXPECT_EQ(count(), 2) << "a read inside sees the writes";
        run("INSERT INTO no_such_table (x) VALUES (1)");
    }),
        SqlError);
    EXPECT_EQ(count(), 0);
    // An exception that has nothing to do with SQL rolls back as well, and reaches the caller with
    // its type unchanged.
    EXPECT_THROW(DataAccess::transaction([&] {
        run("INSERT INTO unit_log (unitId) VALUES (3)");
        throw std::runtime_error("stopped");
    }),
        std::runtime_error);
    EXPECT_EQ(count(), 0);

    DataAccess::transaction([&] {
        run("INSERT INTO unit_log (unitId) VALUES (4)");
        run("INSERT INTO unit_log (unitId) VALUES (5)");
    });
    EXPECT_EQ(count(), 2);
    // Changing the database inside a transaction is refused.
    EXPECT_THROW(DataAccess::transaction([&] { DataAccess::setDatabasePath(path); }), std::logic_error);
    run("INSERT INTO unit_log (unitId) VALUES (6)"); // statements commit on their own again
    EXPECT_EQ(count(), 3);
}

INSTANTIATE_TEST_SUITE_P(KeptOrPerStatement, Transaction, ::testing::Bool());

} // namespace
