// The shipped database: the ten tables with their columns, the defaults the
// table classes rely on, the indexes of their lookups, and the sample catalogue.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <QFileInfo>

#include <map>
#include <string>
#include <vector>

namespace {

// GoogleTest builds a new fixture for each test, so SetUp copies the database afresh and rows
// inserted by one test are not seen by the next. The helpers below all work on db_, the copy.
class ShippedDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An in-memory copy, so the tests can write without touching the shipped file.
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open_v2(KELTURA_APP_DIR "/1.5.0.db", &file, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // The destination comes first, then the source: the file's main database goes into db_'s
        // main database.
        sqlite3_backup* b = sqlite3_backup_init(db_, "main", file, "main");
        ASSERT_NE(b, nullptr);
        // -1 copies all remaining pages in one call, so no loop is needed.
        sqlite3_backup_step(b, -1);
        // Finish the backup before closing its source: sqlite3_close refuses with SQLITE_BUSY
        // while a backup on the connection is unfinished.
        sqlite3_backup_finish(b);
        sqlite3_close(file);
    }
    // Runs even when an assertion in SetUp failed. db_ may then still be null, which sqlite3_close
    // accepts as a no-op.
    void TearDown() override { sqlite3_close(db_); }

    // Gives each value as text, whatever its column type, so an integer 0 is compared as "0". A
    // statement that fails to prepare fails the test and gives no rows.
    std::vector<std::vector<std::string>> rows(const std::string& sql)
    {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        // ASSERT needs a function returning void, so the failure is only recorded here; st stays
        // null and the loop is skipped.
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // SQL NULL comes back as a null pointer. The marker keeps it apart from an empty
                // string, which the tests of defaults depend on. The text is copied at once
                // because the next step invalidates the pointer.
                const auto* t = sqlite3_column_text(st, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "<null>");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }
    std::string one(const std::string& sql)
    {
        auto r = rows(sql);
        return r.empty() || r[0].empty() ? "<none>" : r[0][0];
    }
    // A failed ASSERT leaves only exec; the calling test runs on, marked as failed.
    void exec(const std::string& sql) { ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db_); }

    sqlite3* db_ = nullptr;
};

TEST_F(ShippedDb, HasTheTenTablesWithTheirColumns)
{
    // Columns are listed in declaration order with single spaces between them, so a moved column
    // fails just as a renamed one does.
    const std::map<std::string, std::string> tables = {
        {"student", "id username realname avatar classId className schoolId schoolName curriculumId bookId goldCount goldWeek likeCount likeWeek createTime syncTime localTime"},
        {"book", "id curriculumId gradeId name img createTime syncTime sequence"},
        {"curriculum", "id name"},
        {"grade", "id name"},
        {"unit", "id bookId name page createTime syncTime"},
        {"unit_log", "curriculumId bookId unitId studentId progress score createTime syncTime"},
        {"course_log", "curriculumId bookId unitId courseId studentId progress listen record score bestScore createTime syncTime"},
        {"course_log_day", "curriculumId bookId unitId courseId studentId courseName coursePage listen record score remark createTime syncTime"},
        {"sentence_log", "courseId sentenceId studentId listen record score createTime syncTime"},
        {"area", "id name code parentId status sequence level displayorder provinceId cityId countyId created updated page"},
    };
    // Catches an extra table, which the loop below would not notice. An AUTOINCREMENT column would
    // change the count too, since SQLite then adds its own sqlite_sequence table.
    EXPECT_EQ(one("SELECT count(*) FROM sqlite_master WHERE type = 'table'"), "10");
    for (const auto& [table, expected] : tables) {
        std::string columns;
        for (const auto& r : rows("SELECT name FROM pragma_table_info('" + table + "')"))
            columns += (columns.empty() ? "" : " ") + r[0];
        EXPECT_EQ(columns, expected) << table;
    }
}

TEST_F(ShippedDb, LeftOutColumnsReadAsZeroOrEmpty)
{
    exec("INSERT INTO sentence_log (courseId, sentenceId, studentId, score, createTime) VALUES (10101, 1010101, 12, 80, 1700000000)");
    // A column without a default would read as "<null>" here, so "0" shows that the default is
    // really there.
    EXPECT_EQ(rows("SELECT syncTime, listen, record FROM sentence_log"), (std::vector<std::vector<std::string>>{{"0", "0", "0"}}));
    exec("INSERT INTO course_log_day (courseId, studentId) VALUES (10101, 12)");
    // remark defaults to "0", while the two course texts default to the empty string.
    EXPECT_EQ(rows("SELECT syncTime, remark, courseName, coursePage FROM course_log_day"),
              (std::vector<std::vector<std::string>>{{"0", "0", "", ""}}));
    // The pupil who has not signed in: row 0 with nothing else set.
    exec("INSERT INTO student (id) VALUES (0)");
    EXPECT_EQ(rows("SELECT id, username, realname, bookId, syncTime, localTime FROM student"),
              (std::vector<std::vector<std::string>>{{"0", "", "", "0", "0", "0"}}));
    // The student's id is its key.
    EXPECT_NE(sqlite3_exec(db_, "INSERT INTO student (id) VALUES (0)", nullptr, nullptr, nullptr), SQLITE_OK);
}

TEST_F(ShippedDb, LogLookupsUseAnIndex)
{
    // The numbers need not match stored rows: EXPLAIN QUERY PLAN describes the statement without
    // running it.
    const std::vector<std::string> lookups = {
        "SELECT * FROM sentence_log WHERE studentId = 1 AND sentenceId = 2",
        "SELECT * FROM sentence_log WHERE studentId = 1 AND courseId = 2",
        "SELECT * FROM course_log WHERE studentId = 1 AND courseId = 2",
        "SELECT * FROM course_log WHERE studentId = 1 AND unitId = 2",
        "SELECT * FROM unit_log WHERE studentId = 1 AND unitId = 2",
        "SELECT * FROM course_log_day WHERE studentId = 1 AND courseId = 2 AND createTime BETWEEN 3 AND 4",
        "SELECT * FROM student WHERE id = 1",
    };
    for (const auto& sql : lookups) {
        std::string plan;
        // The last column holds the plan's wording. A lookup by index reads "SEARCH ... USING
        // INDEX ...", a full scan "SCAN ..." and fails the check.
        for (const auto& r : rows("EXPLAIN QUERY PLAN " + sql))
            plan += r.back() + "; ";
        EXPECT_TRUE(plan.find("USING INDEX") != std::string::npos || plan.find("USING INTEGER PRIMARY KEY") != std::string::npos)
            << sql << " -> " << plan;
    }
}

TEST_F(ShippedDb, CatalogueOfTwoCurriculaOverThreeGrades)
{
    EXPECT_EQ(one("SELECT count(*) FROM curriculum"), "2");
    EXPECT_EQ(rows("SELECT name FROM grade ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"高中一年级"}, {"高中二年级"}, {"高中三年级"}}));
    EXPECT_EQ(one("SELECT count(*) FROM book"), "6");
    EXPECT_EQ(one("SELECT count(DISTINCT gradeId) FROM book"), "3");
    // Counts the offenders, so "0" means that no book points at an absent curriculum or grade.
    EXPECT_EQ(one("SELECT count(*) FROM book WHERE curriculumId NOT IN (SELECT id FROM curriculum) OR gradeId NOT IN (SELECT id FROM grade)"), "0");
    // img is relative to the resource/cover folder, so a book's row and its picture file have to
    // change together.
    for (const auto& r : rows("SELECT img FROM book")) {
        EXPECT_TRUE(QFileInfo::exists(QString(KELTURA_APP_DIR "/resource/cover/") + r[0].c_str())) << r[0];
    }
    // Every book has named units with pages.
    EXPECT_EQ(one("SELECT count(*) FROM book WHERE id NOT IN (SELECT bookId FROM unit)"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM unit WHERE name = '' OR page = '' OR bookId NOT IN (SELECT id FROM book)"), "0");
}

TEST_F(ShippedDb, AreasOfTheMainland)
{
    // The levels are 1 for a province, 2 for a city and 3 for a county; parentId leads one level
    // up.
    EXPECT_EQ(one("SELECT count(*) FROM area WHERE level = 1 AND status = 1"), "31");
    EXPECT_EQ(rows("SELECT id, name FROM area WHERE id IN (2, 3, 10) ORDER BY id"),
              (std::vector<std::vector<std::string>>{{"2", "北京市"}, {"3", "天津市"}, {"10", "上海市"}}));
    // The municipalities' cities lead straight to schools: they have no counties.
    EXPECT_NE(one("SELECT count(*) FROM area WHERE level = 2 AND parentId IN (2, 3, 10)"), "0");
    // a is a city of a municipality and c is a row of any level below it; one such child is enough
    // to fail.
    EXPECT_EQ(one("SELECT count(*) FROM area a JOIN area c ON c.parentId = a.id WHERE a.level = 2 AND a.parentId IN (2, 3, 10)"), "0");
    // Elsewhere some cities come with counties, each under a city of its province.
    EXPECT_NE(one("SELECT count(*) FROM area WHERE level = 3"), "0");
    // LEFT JOIN keeps a county whose parent does not exist, with c.level NULL. IS NOT 2 is true
    // for NULL and counts that row, whereas != 2 would give NULL and let it slip through.
    EXPECT_EQ(one("SELECT count(*) FROM area k LEFT JOIN area c ON c.id = k.parentId "
                  "WHERE k.level = 3 AND (c.level IS NOT 2 OR c.parentId != k.provinceId OR k.cityId != c.id)"), "0");
    // Finds cities without a province in the same way.
    EXPECT_EQ(one("SELECT count(*) FROM area c LEFT JOIN area p ON p.id = c.parentId WHERE c.level = 2 AND p.level IS NOT 1"), "0");
}

} // namespace
