/*
 * Covers the path from an entity to the database and back: an entity names its table and lists its
 * fields, the access class turns the set fields into text with placeholders plus a list of values,
 * and execute runs that pair and reports rows, change count and insert id. The database tests run
 * twice, with a kept connection and with one per statement. The last tests cover the way in, where
 * loosely typed rows become log entities.
 */
#include "TestDb.h"

#include "app/data/StudentData.h"
#include "app/model/entity/CourseLog.h"
#include "app/model/entity/CourseLogDay.h"
#include "app/model/entity/SentenceLog.h"
#include "app/model/entity/Student.h"
#include "app/model/entity/UnitLog.h"
#include "app/util/DataUtil.h"
#include "platform/runtime/Log.h"

namespace {

TEST(EntityBase, TableNameFromClassName)
{
    EXPECT_EQ(Student().tableName(), "student");
    EXPECT_EQ(UnitLog().tableName(), "unit_log");
    EXPECT_EQ(SentenceLog().tableName(), "sentence_log");
    EXPECT_EQ(CourseLog().tableName(), "course_log");
    EXPECT_EQ(CourseLogDay().tableName(), "course_log_day");
    // A dotted prefix is dropped, and each capital becomes a lower-case letter with an underscore
    // before it, except at the start. Digits add no underscore: BookX1 gives book_x1.
    EXPECT_EQ(EntityBase::tableNameOf("app.model.entity.BookX1"), "book_x1");
}

// Shows how "not set" looks for each type: -1 for a number, null for a text. So 0 and the empty
// text are values in their own right, and the SQL builders depend on that difference.
TEST(EntityBase, ToObjectCopiesEveryFieldInOrder)
{
    SentenceLog log;
    log.sentenceId = 3;
    log.score = 0;
    kp::Value o = log.toObject();
    EXPECT_EQ(o.dump(), R"({"courseId":-1,"sentenceId":3,"studentId":-1,"listen":-1,"record":-1,)"
                        R"("score":0,"createTime":-1,"syncTime":-1})");
    CourseLogDay day;
    day.courseName = "";
    EXPECT_EQ(day.toObject()["courseName"], "");
    EXPECT_TRUE(day.toObject()["coursePage"].is_null());
}

TEST(DataAccessSql, OnlySetFieldsAreWrittenInFieldOrder)
{
    DataAccess access;
    Student zero;
    zero.id = 0;
    SqlStatement insert = access.getInsertSql(zero);
    EXPECT_EQ(insert.text, "INSERT INTO student (id) values (?)");
    EXPECT_EQ(kp::Value(insert.values).dump(), "[0]");

    SentenceLog log;
    log.sentenceId = 9;
    log.listen = 0;  // 0 is written
    log.score = -1;  // -1 never is
    // The columns follow the order in which the entity lists its fields. The values are bound by
    // position, so text and values must leave out the same fields.
    EXPECT_EQ(access.getInsertSql(log).text, "INSERT INTO sentence_log (sentenceId, listen) values (?, ?)");
    // The update text ends without a WHERE clause; run as it stands, it would touch every row of
    // the table.
    EXPECT_EQ(access.getUpdateSql(log).text, "UPDATE sentence_log SET sentenceId = ?, listen = ?");

    CourseLogDay day;
    day.courseName = "";      // an empty text is written
    day.coursePage = " -1 ";  // a text reading as -1 counts as not set
    SqlStatement s = access.getInsertSql(day);
    EXPECT_EQ(s.text, "INSERT INTO course_log_day (courseName) values (?)");
    EXPECT_EQ(kp::Value(s.values).dump(), R"([""])");

    Student touch;
    touch.id = 5;
    touch.localTime = 1700000000;
    // The key is an ordinary set field here, so it appears in the SET list too.
    SqlStatement u = access.getUpdateSql(touch);
    EXPECT_EQ(u.text, "UPDATE student SET id = ?, localTime = ?");
    EXPECT_EQ(kp::Value(u.values).dump(), "[5,1700000000]");
}

// Every behaviour a caller sees must be the same with one connection per
// statement and with the kept connection.
class DataAccessTest : public TestDb, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        // Chosen before the base set-up so that its statements already run in the mode under test.
        DataAccess::setKeepOpen(GetParam());
        TestDb::SetUp();
    }
    void TearDown() override
    {
        TestDb::TearDown();
        // The setting is static and outlives the fixture, so the kept connection is switched back
        // on for the tests that follow.
        DataAccess::setKeepOpen(true);
    }
    DataAccess access;
};

TEST_P(DataAccessTest, StudentZeroAndTrickyTextsRoundTrip)
{
    Student zero;
    zero.id = 0;
    SqlResult r = access.execute(access.getInsertSql(zero));
    EXPECT_EQ(r.changes, 1);
    EXPECT_EQ(r.lastInsertId, 0);
    // Columns left out of the insert read back as an empty text and 0, not as null.
    EXPECT_EQ(query("SELECT id, username, classId FROM student").dump(), R"([{"id":0,"username":"","classId":0}])");

    Student s;
    s.id = 5;
    s.username = R"(say "hi")";
    // A value equal to a column name must come back as that text and not as the content of the
    // column.
    s.realname = "username";
    s.className = "";
    access.execute(access.getInsertSql(s));
    kp::Value row = query("SELECT username, realname, className FROM student WHERE id = 5")[0];
    EXPECT_EQ(row["username"], R"(say "hi")");
    EXPECT_EQ(row["realname"], "username");
    EXPECT_EQ(row["className"], "");
}

TEST_P(DataAccessTest, UpdateWithIdAndLocalTimeChangesOnlyLocalTime)
{
    exec("INSERT INTO student (id, username, syncTime, localTime) VALUES (5, 'amy', 10, 10)");
    Student touch;
    touch.id = 5;
    touch.localTime = 99;
    // The SET list includes the id, but with the value the row already has, so the row keeps its
    // key. The name and syncTime were not set and must survive.
    EXPECT_EQ(StudentData().update(touch), 1);
    EXPECT_EQ(query("SELECT id, username, syncTime, localTime FROM student").dump(),
              R"([{"id":5,"username":"amy","syncTime":10,"localTime":99}])");
}

TEST_P(DataAccessTest, ResultReportsOnlyThisStatement)
{
    exec("INSERT INTO student (id) VALUES (1), (2)");
    SqlResult upd = access.execute({"UPDATE student SET classId = ?", {3}});
    EXPECT_EQ(upd.changes, 2);
    // No rows means null, not an empty list; the SELECT without a match below behaves the same
    // way.
    EXPECT_TRUE(upd.rows.is_null());
    SqlResult ins = access.execute({"INSERT INTO student (id) values (?)", {40}});
    EXPECT_EQ(ins.lastInsertId, 40);

    SqlResult sel = access.execute({"SELECT id FROM student WHERE id = ?", {1}});
    // SQLite's own change counter and last insert id keep their values from earlier writes on the
    // same connection. The result must report 0 for a SELECT, even right after the insert of id
    // 40.
    EXPECT_EQ(sel.changes, 0);
    EXPECT_EQ(sel.lastInsertId, 0);
    EXPECT_EQ(sel.rows.dump(), R"([{"id":1}])");
    EXPECT_TRUE(access.execute({"SELECT id FROM student WHERE id = ?", {999}}).rows.is_null());
    SqlResult none = access.execute({"UPDATE student SET classId = 1 WHERE id = ?", {999}});
    EXPECT_EQ(none.changes, 0);
}

TEST_P(DataAccessTest, FailuresReachTheCallerWithMessageAndText)
{
    try {
        access.execute({"SELECT * FROM no_such_table WHERE id = ?", {1}});
        FAIL() << "no error";
    } catch (const SqlError& e) {
        EXPECT_NE(e.message().find("no such table"), std::string::npos) << e.message();
        // The error carries the statement text with its placeholder still in it, so the bound
        // value does not leak into messages.
        EXPECT_EQ(e.sql(), "SELECT * FROM no_such_table WHERE id = ?");
    }
    // Nothing set: no valid statement.
    EXPECT_THROW(access.execute(access.getInsertSql(Student())), SqlError);
    // A duplicate key.
    exec("INSERT INTO student (id) VALUES (1)");
    // The existing row makes the key collide; the count at the end of the test confirms that
    // nothing was added.
    EXPECT_THROW(access.execute({"INSERT INTO student (id) values (?)", {1}}), SqlError);
    // Placeholders and values must agree; values are never joined into the text.
    EXPECT_THROW(access.execute({"SELECT * FROM student WHERE id = ?", {}}), SqlError);
    // Two statements in one text are refused. The count of 1 afterwards shows that the DELETE did
    // not run.
    EXPECT_THROW(access.execute({"SELECT 1; DELETE FROM student"}), SqlError);
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM student")[0]["n"], 1);
}

TEST_P(DataAccessTest, LogsTheTextButNeverTheValues)
{
    kp::Log::startCapture();
    Student s;
    s.id = 5;
    s.username = "private-name";
    access.execute(access.getInsertSql(s));
    auto lines = kp::Log::captured();
    kp::Log::stopCapture();
    // Exactly one line per executed statement, so a second line containing the values would fail
    // here.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "INSERT INTO student (id, username) values (?, ?)");
}

TEST_P(DataAccessTest, FollowsTheFileOnDiskAndNeverCreatesOne)
{
    exec("INSERT INTO student (id) VALUES (1)");
    // This read makes sure that, in kept mode, a connection to the first file is open before the
    // files are swapped.
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM student")[0]["n"], 1);
    // The file is replaced by another one (say, a fresh copy): statements see the new file.
    const QString file = QString::fromStdString(path);
    ASSERT_TRUE(QFile::copy(file, file + ".copy"));
    // The copy was made before this delete, so the old file now holds 0 rows and the new one holds
    // 1. A connection still tied to the old file would count 0 below.
    exec("DELETE FROM student");
    ASSERT_TRUE(QFile::rename(file, file + ".keep"));
    ASSERT_TRUE(QFile::rename(file + ".copy", file));
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM student")[0]["n"], 1);

    ASSERT_TRUE(QFile::remove(file));
    // By default SQLite creates a missing file when it opens one. That would hide the loss behind
    // an empty database, so a missing file must be an error and must stay missing.
    EXPECT_THROW(access.execute({"SELECT 1"}), SqlError);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_THROW(access.execute({"SELECT 1"}, dir.filePath("other.db").toStdString()), SqlError);
}

INSTANTIATE_TEST_SUITE_P(Connection, DataAccessTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "kept" : "perStatement"; });

TEST(DataUtil, ObjectToModelFillsTheFourLogTables)
{
    // The row mixes types on purpose: numbers as text, a fraction, an empty text and a number
    // where a text belongs. The student's id arrives under memberId and must end up in studentId.
    kp::Value row = {{"memberId", 42}, {"courseId", "12"}, {"score", 87.9}, {"record", ""},
                     {"createTime", "1700000000"}, {"courseName", 5}};
    for (const char* table : {"course_log", "course_log_day", "sentence_log", "unit_log"}) {
        auto e = DataUtil::objectToModel(row, table);
        ASSERT_NE(e, nullptr) << table;
        kp::Value o = e->toObject();
        EXPECT_EQ(o["studentId"], 42) << table;
        EXPECT_EQ(o["createTime"], 1700000000) << table;
        EXPECT_EQ(o["syncTime"], 0) << table; // missing: 0, which is written
        EXPECT_EQ(o["score"], 87) << table;
        EXPECT_EQ(e->tableName(), table);
    }
    auto log = DataUtil::objectToModel({{"sentenceId", 3}}, "sentence_log");
    // A number missing from the row becomes 0, not the -1 of a fresh entity, so a later insert
    // will write it.
    EXPECT_EQ(log->toObject()["listen"], 0);
    auto day = DataUtil::objectToModel(row, "course_log_day");
    EXPECT_EQ(day->toObject()["courseName"], "5");
    // A missing text stays null, unlike a missing number, and so is left out of the insert.
    EXPECT_TRUE(day->toObject()["coursePage"].is_null());
    EXPECT_EQ(day->toObject()["record"], 0);
    // Only the log tables are converted; for another table name the caller gets a null pointer and
    // has to check for it.
    EXPECT_EQ(DataUtil::objectToModel(row, "student"), nullptr);
}

TEST(DataUtil, IntegerConversions)
{
    // Fractions are cut toward zero (-3.7 gives -3), text that is no number gives 0, and
    // 2147483648, one past the 32-bit maximum, wraps to -2147483648.
    const std::vector<std::pair<kp::Value, int>> cases = {
        {kp::Value(), 0}, {"", 0}, {"abc", 0}, {"7", 7}, {" 8 ", 8}, {"-3.7", -3}, {-3.7, -3},
        {12.9, 12}, {true, 1}, {kp::Value(2147483648LL), -2147483648}};
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(DataUtil::toInt(v), expected) << v.dump();
}

} // namespace
