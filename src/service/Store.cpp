/*
 * Opens the service's SQLite file and brings it to a usable state before the constructor returns.
 * The account, class and log tables are created if absent at every start. Areas, schools and the
 * catalogue come from SQL files, run only while the area table does not exist, and the classes are
 * then derived from the schools. Other code works through the open database; the one query here
 * finds the catalogue's newest change time.
 */
#include "service/Store.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace svc {

namespace {
// IF NOT EXISTS lets this run at every start, but it also leaves an existing table as it is: a
// column added here does not reach a file already in use. The primary keys of the four log tables
// are the conflict targets of the uploads in SyncMethods, so a pupil has one course_log row per
// course and one course_log_day row per course and day. Key and conflict target must change
// together.
const char* kTables = R"SQL(
CREATE TABLE IF NOT EXISTS account (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  username TEXT NOT NULL UNIQUE,
  passwordHash TEXT DEFAULT '',
  openId TEXT DEFAULT '',
  source INTEGER DEFAULT 0,
  nickname TEXT DEFAULT '',
  avatar TEXT DEFAULT '',
  classId INTEGER DEFAULT 0,
  className TEXT DEFAULT '',
  classNo INTEGER DEFAULT 0,
  gradeId INTEGER DEFAULT 0,
  schoolId INTEGER DEFAULT 0,
  schoolName TEXT DEFAULT '',
  provinceId INTEGER DEFAULT 0,
  cityId INTEGER DEFAULT 0,
  countyId INTEGER DEFAULT 0,
  curriculumId INTEGER DEFAULT 0,
  bookId INTEGER DEFAULT 0,
  created INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS account_social ON account (source, openId) WHERE openId <> '';
CREATE TABLE IF NOT EXISTS class (
  id INTEGER PRIMARY KEY,
  schoolId INTEGER DEFAULT 0,
  gradeId INTEGER DEFAULT 0,
  classNo INTEGER DEFAULT 0,
  name TEXT DEFAULT ''
);
CREATE TABLE IF NOT EXISTS course_log (
  memberId INTEGER NOT NULL, curriculumId INTEGER DEFAULT 0, bookId INTEGER DEFAULT 0,
  unitId INTEGER DEFAULT 0, courseId INTEGER NOT NULL, progress INTEGER DEFAULT 0,
  listen INTEGER DEFAULT 0, record INTEGER DEFAULT 0, score INTEGER DEFAULT 0,
  bestScore INTEGER DEFAULT 0, createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0,
  PRIMARY KEY (memberId, courseId)
);
CREATE TABLE IF NOT EXISTS course_log_day (
  memberId INTEGER NOT NULL, curriculumId INTEGER DEFAULT 0, bookId INTEGER DEFAULT 0,
  unitId INTEGER DEFAULT 0, courseId INTEGER NOT NULL, courseName TEXT DEFAULT '',
  coursePage TEXT DEFAULT '', listen INTEGER DEFAULT 0, record INTEGER DEFAULT 0,
  score INTEGER DEFAULT 0, remark INTEGER DEFAULT 0, createTime INTEGER DEFAULT 0,
  syncTime INTEGER DEFAULT 0, day TEXT NOT NULL,
  PRIMARY KEY (memberId, courseId, day)
);
CREATE TABLE IF NOT EXISTS sentence_log (
  memberId INTEGER NOT NULL, courseId INTEGER DEFAULT 0, sentenceId INTEGER NOT NULL,
  listen INTEGER DEFAULT 0, record INTEGER DEFAULT 0, score INTEGER DEFAULT 0,
  createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0,
  PRIMARY KEY (memberId, sentenceId)
);
CREATE TABLE IF NOT EXISTS unit_log (
  memberId INTEGER NOT NULL, curriculumId INTEGER DEFAULT 0, bookId INTEGER DEFAULT 0,
  unitId INTEGER NOT NULL, progress INTEGER DEFAULT 0, score INTEGER DEFAULT 0,
  createTime INTEGER DEFAULT 0, syncTime INTEGER DEFAULT 0,
  PRIMARY KEY (memberId, unitId)
);
CREATE TABLE IF NOT EXISTS remark (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  memberId INTEGER NOT NULL, courseId INTEGER NOT NULL, createTime INTEGER DEFAULT 0,
  remark INTEGER DEFAULT 0, updated INTEGER DEFAULT 0
);
)SQL";

// Throws on a file that cannot be opened, so that seeding stops instead of going on without its
// contents.
std::string readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll().toStdString();
}
} // namespace

// The comma expression makes the folder before the database is opened, because SQLite creates a
// missing file but not a missing folder.
Store::Store(const std::string& dataDir, const std::string& seedDir)
    : db_((QDir().mkpath(QString::fromStdString(dataDir)), dataDir + "/keltura-service.db"))
{
    // WAL mode is kept in the file, while the synchronous setting below belongs to the connection
    // and is needed at every start. Both stand before the transaction, since SQLite cannot switch
    // to WAL inside one.
    db_.script("PRAGMA journal_mode=WAL");
    // A commit waits for the log, not for the disk: a crash of the machine may
    // lose the last uploads but never corrupts the file, and an upload no longer
    // holds every other call up for a disk flush.
    db_.script("PRAGMA synchronous=NORMAL");
    createTables();
    // The area table is not among kTables, so its presence marks a seeded file. Creating it in
    // createTables would make a new file skip the seeding.
    if (db_.single("SELECT name FROM sqlite_master WHERE type='table' AND name='area'").is_null()) {
        // The commit is reached only if both steps ran without throwing. The classes come second
        // because they are built from the seeded schools.
        Transaction t(db_);
        seed(seedDir);
        seedClasses();
        t.commit();
    }
}

void Store::createTables() { db_.script(kTables); }

void Store::seed(const std::string& seedDir)
{
    QDir dir(QString::fromStdString(seedDir));
    // Sorted by name, which fixes the order inside each of the two groups below.
    QStringList files = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    if (files.isEmpty())
        throw std::runtime_error("no seed SQL in " + seedDir);
    // Tables must exist before rows go in: a_data.sql, b_schema.sql, c_data.sql run as b, a, c.
    // The test for "schema" is case-sensitive.
    QStringList ordered;
    for (const auto& f : files)
        if (f.contains("schema"))
            ordered << f;
    for (const auto& f : files)
        if (!f.contains("schema"))
            ordered << f;
    for (const auto& f : ordered)
        db_.script(readText(dir.filePath(f)));
}

void Store::seedClasses()
{
    // Two classes per grade in every school; the class number encodes school, grade and class.
    static const char* grades[] = {"高中一年级", "高中二年级", "高中三年级"};
    for (const auto& school : db_.query("SELECT id FROM school ORDER BY id")) {
        long long id = school["id"].get<long long>();
        // School 57, grade 2, class 1 gets id 57 * 100 + 2 * 10 + 1 = 5721. Grade and class take
        // one decimal digit each, so ten or more classes per grade would run into the grade's
        // digit.
        for (int g = 1; g <= 3; ++g)
            for (int c = 1; c <= 2; ++c)
                db_.run("INSERT INTO class (id, schoolId, gradeId, classNo, name) VALUES (?1, ?2, ?3, ?4, ?5)",
                    {id * 100 + g * 10 + c, id, g, c,
                        std::string(grades[g - 1]) + "（" + std::to_string(c) + "）班"});
    }
}

long long Store::catalogueTime()
{
    // The inner max with two arguments picks the later time of one row; the outer one takes the
    // largest of all rows. A book with times 100 and 140 and a unit with 120 and 90 give 140.
    auto row = db_.single("SELECT max(t) AS t FROM (SELECT max(createTime, syncTime) AS t FROM book "
                          "UNION ALL SELECT max(createTime, syncTime) FROM unit)");
    // With no rows the aggregate is NULL, which is not an integer, and the result is 0.
    return row.is_object() && row["t"].is_number_integer() ? row["t"].get<long long>() : 0;
}

} // namespace svc
