/*
 * Tests the four learning-log tables on two rules: a pupil's log is seen and changed only through
 * the student id in the shared state, and a day log belongs to one local calendar day. The fixture
 * fixes the time zone, and the tests pin the clock where "today" matters. Most tests add rows for
 * both pupils or for neighbouring days, then check which rows a read or update reaches.
 */
#include "TestDb.h"

#include "app/data/CourseLogData.h"
#include "app/data/CourseLogDayData.h"
#include "app/data/SentenceLogData.h"
#include "app/data/UnitLogData.h"
#include "app/mobile/framework/util/TimeUtil.h"

#include <cstdlib>
#include <ctime>
#include <functional>

namespace {

// Local days in a zone with daylight-saving time. 2024-03-10 has 23 hours there.
constexpr std::int64_t MAR10_START = 1710046800; // 2024-03-10 00:00:00 EST
// This is 82799 seconds after the start, as the day has 23 hours. Adding 86400 to the start to
// find the day's end would run an hour into 11 March.
constexpr std::int64_t MAR10_LAST = 1710129599;  // 2024-03-10 23:59:59 EDT
constexpr std::int64_t MAR11_START = 1710129600; // 2024-03-11 00:00:00 EDT
// Here the day lasts 90000 seconds, so a fixed 24-hour window would miss its last hour.
constexpr std::int64_t NOV03_LAST = 1730696399;  // 2024-11-03 23:59:59 EST (a 25-hour day)

class LearningLogTest : public TestDb {
protected:
    void SetUp() override
    {
        const char* tz = std::getenv("TZ");
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // changes the variable. An unset variable is remembered as such, so that it can be unset
        // again.
        oldTz = tz ? std::optional<std::string>(tz) : std::nullopt;
        setenv("TZ", "America/New_York", 1);
        // Makes the C library take over the changed variable; the restore in TearDown needs the
        // same call.
        tzset();
        TestDb::SetUp();
    }
    void TearDown() override
    {
        TestDb::TearDown();
        // The pinned time is shared by the whole process and would otherwise reach later tests.
        TimeUtil::resetNow();
        if (oldTz)
            setenv("TZ", oldTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // Builds a day row for curriculum 1 and book 2 without a syncTime or score, so both read back
    // as 0. The report tests rely on book 2 as the default.
    CourseLogDay dayLog(int courseId, std::int64_t createTime, int student = STUDENT, int unitId = 1)
    {
        CourseLogDay d;
        d.curriculumId = 1;
        d.bookId = 2;
        d.unitId = unitId;
        d.courseId = courseId;
        d.studentId = student;
        d.createTime = static_cast<int>(createTime);
        d.courseName = "course " + std::to_string(courseId);
        return d;
    }
    std::optional<std::string> oldTz;
};

// Inserts a log row through the table class: key, student, createTime, syncTime (-1: left out).
template <class Data, class E>
std::function<void(int, int, int, int)> adder(int E::*key)
{
    // The member pointer lets one function fill the key of all four log types, for instance
    // sentenceId or unitId. A synced value of -1 equals the "not set" mark, so that column is left
    // out of the insert.
    return [key](int id, int student, int created, int synced) {
        E log;
        log.*key = id;
        log.studentId = student;
        log.createTime = created;
        log.syncTime = synced;
        Data().add(log);
    };
}

TEST_F(LearningLogTest, ChangedSinceSyncRuleInEveryTableAndOnlyForTheCurrentStudent)
{
    // Per table: the insert of a row (key, student, createTime, syncTime or -1 to leave it out) and its sync list.
    struct Table {
        const char* name;
        std::function<void(int, int, int, int)> add;
        std::function<kp::Value()> changed;
        const char* key;
    };
    const std::vector<Table> tables = {
        {"sentence_log", adder<SentenceLogData>(&SentenceLog::sentenceId),
         [] { return SentenceLogData().getSentenceLogListSync(); }, "sentenceId"},
        {"course_log", adder<CourseLogData>(&CourseLog::courseId),
         [] { return CourseLogData().getCourseLogListSync(); }, "courseId"},
        {"unit_log", adder<UnitLogData>(&UnitLog::unitId), [] { return UnitLogData().getUnitLogListSync(); },
         "unitId"},
        {"course_log_day", adder<CourseLogDayData>(&CourseLogDay::courseId),
         [] { return CourseLogDayData().getCourseLogDayListSync(); }, "courseId"},
    };
    // A row counts as changed when its createTime is greater than its syncTime: 501 against 500 is
    // in, 500 against 500 is out, and 500 against 0 is in.
    for (const auto& t : tables) {
        t.add(1, STUDENT, 500, -1);  // never synchronised: syncTime left out reads 0
        t.add(2, STUDENT, 500, 500); // equal times: not changed
        t.add(3, STUDENT, 501, 500); // one second newer: changed
        t.add(4, OTHER, 500, -1);    // another pupil's, never synchronised
        t.add(5, STUDENT, 500, 0);
        EXPECT_EQ(column(t.changed(), t.key), (std::vector<kp::Value>{1, 3, 5})) << t.name;
        // Switched without making new rows, so the same data must give a different list. It is set
        // back before the next table, whose first check expects the first pupil.
        Statement::getInstance().studentId = OTHER; // read at each call
        EXPECT_EQ(column(t.changed(), t.key), (std::vector<kp::Value>{4})) << t.name;
        Statement::getInstance().studentId = STUDENT;
    }
}

TEST_F(LearningLogTest, LookupsListsAndUpdatesReachOnlyTheCurrentStudentsRows)
{
    // The other pupil's rows go in first, so a lookup that ignored the student would find those.
    // The score holds the student id and thereby names the owner of each row.
    for (int student : {OTHER, STUDENT}) {
        SentenceLog s;
        s.courseId = 20;
        s.sentenceId = 200;
        s.studentId = student;
        s.score = student;
        SentenceLogData().add(s);
        CourseLog c;
        c.unitId = 2;
        c.courseId = 20;
        c.studentId = student;
        c.score = student;
        CourseLogData().add(c);
        UnitLog u;
        u.unitId = 2;
        u.studentId = student;
        u.score = student;
        UnitLogData().addUnitLog(u);
    }
    SentenceLogData sentences;
    EXPECT_EQ((*sentences.getSingle(200))["score"], STUDENT);
    EXPECT_EQ(column(sentences.getSentenceLogList(20), "studentId"), (std::vector<kp::Value>{STUDENT}));
    EXPECT_EQ((*CourseLogData().getCourseLog(20))["score"], STUDENT);
    EXPECT_EQ(column(CourseLogData().getCourseLogList(2), "studentId"), (std::vector<kp::Value>{STUDENT}));
    EXPECT_EQ((*UnitLogData().getUnitLog(2))["score"], STUDENT);

    SentenceLog change;
    change.sentenceId = 200;
    change.score = 0; // 0 is written
    change.listen = -1;
    // The change carries no student id; the update must take it from the shared state, or both
    // pupils' rows would get score 0. The queries below show that the rows of pupil 8 stay as they
    // were.
    EXPECT_EQ(sentences.updateSentenceLog(change), 1);
    CourseLog cc;
    cc.courseId = 20;
    cc.bestScore = 90;
    EXPECT_EQ(CourseLogData().updateCourseLog(cc), 1);
    UnitLog uc;
    uc.unitId = 2;
    uc.progress = 100;
    EXPECT_EQ(UnitLogData().updateUnitLog(uc), 1);
    EXPECT_EQ(query("SELECT studentId, score FROM sentence_log ORDER BY studentId").dump(),
              R"([{"studentId":7,"score":0},{"studentId":8,"score":8}])");
    EXPECT_EQ(query("SELECT studentId, bestScore FROM course_log ORDER BY studentId").dump(),
              R"([{"studentId":7,"bestScore":90},{"studentId":8,"bestScore":0}])");
    EXPECT_EQ(query("SELECT studentId, progress FROM unit_log ORDER BY studentId").dump(),
              R"([{"studentId":7,"progress":100},{"studentId":8,"progress":0}])");

    change.sentenceId = 999; // no row: nothing changes, nothing is created
    EXPECT_EQ(sentences.update(change), 0);
    EXPECT_FALSE(sentences.getSentenceLog(999));
    // No row belongs to student 0, so lookups come back empty and lists without entries.
    Statement::getInstance().studentId = 0;
    EXPECT_FALSE(sentences.getSingle(200));
    EXPECT_TRUE(sentences.getList(20).empty());
}

TEST_F(LearningLogTest, TheLastSecondBelongsToTheDayAndTheNextToTheNextDay)
{
    CourseLogDayData data;
    // The same checks run on the short and the long day, where a day length of 86400 seconds would
    // give wrong limits at one end.
    for (std::int64_t last : {MAR10_LAST, NOV03_LAST}) {
        exec("DELETE FROM course_log_day");
        data.addCourseLogDay(dayLog(30, last));
        // The fraction must be cut off: rounding up would already move "today" to the next day.
        TimeUtil::setNow(static_cast<double>(last) + 0.9);
        EXPECT_TRUE(data.getCourseLogDay(30)) << last;        // today, by default
        // Twenty hours back still falls on the same date on both days, even on the one with 23
        // hours.
        EXPECT_TRUE(data.getCourseLogDay(30, last - 3600 * 20)) << last; // same day, earlier
        TimeUtil::setNow(static_cast<double>(last + 1));
        EXPECT_FALSE(data.getCourseLogDay(30)) << last;
        EXPECT_FALSE(data.getCourseLogDay(30, last + 1)) << last;

        CourseLogDay change;
        change.courseId = 30;
        change.score = 50;
        EXPECT_EQ(data.updateCourseLogDay(change), 0) << last; // tomorrow has no row
        // With the time passed in, the update reaches the earlier day although the pinned clock is
        // already in the next one.
        EXPECT_EQ(data.updateCourseLogDay(change, last), 1) << last;
    }
    exec("DELETE FROM course_log_day");
    data.addCourseLogDay(dayLog(30, MAR10_START));
    EXPECT_TRUE(data.getCourseLogDay(30, MAR10_LAST));
    // One second before midnight is the day before, so the row stamped exactly at midnight is not
    // found.
    EXPECT_FALSE(data.getCourseLogDay(30, MAR10_START - 1));
}

TEST_F(LearningLogTest, SyncTimeStampReachesOnlyTodaysRow)
{
    CourseLogDayData data;
    // Three rows for one course: the pupil's yesterday, the pupil's today and the other pupil's
    // today. Just the second one matches both student and day.
    data.addCourseLogDay(dayLog(30, MAR10_LAST));
    data.addCourseLogDay(dayLog(30, MAR11_START + 10));
    data.addCourseLogDay(dayLog(30, MAR11_START + 20, OTHER));
    // One hour into 11 March, so the row from the last second of 10 March is already yesterday's,
    // though barely an hour old.
    TimeUtil::setNow(static_cast<double>(MAR11_START + 3600));
    CourseLogDay stamp;
    stamp.courseId = 30;
    stamp.syncTime = 777;
    stamp.score = 12; // only syncTime is written
    EXPECT_EQ(data.updateCourseLogDaySyncTime(stamp), 1);
    EXPECT_EQ(query("SELECT studentId, createTime, score, syncTime FROM course_log_day ORDER BY rowid").dump(),
              R"([{"studentId":7,"createTime":1710129599,"score":0,"syncTime":0},)"
              R"({"studentId":7,"createTime":1710129610,"score":0,"syncTime":777},)"
              R"({"studentId":8,"createTime":1710129620,"score":0,"syncTime":0}])");
}

TEST_F(LearningLogTest, RemarkKeepsTheTimesAndNeedsARowOfThatDay)
{
    CourseLogDayData data;
    CourseLogDay row = dayLog(30, MAR10_LAST);
    // Equal times mean "not changed"; the check on the sync list below needs this starting point.
    row.syncTime = MAR10_LAST;
    data.addCourseLogDay(row);
    CourseLogDay remark;
    remark.courseId = 30;
    remark.remark = 2;
    // Any moment of the day selects it: the first second finds the row created in the last one.
    EXPECT_EQ(data.updateCourseLogDayRemark(remark, MAR10_START), 1);
    EXPECT_EQ(query("SELECT remark, createTime, syncTime FROM course_log_day").dump(),
              R"([{"remark":2,"createTime":1710129599,"syncTime":1710129599}])");
    EXPECT_TRUE(data.getCourseLogDayListSync().empty()); // still not changed

    // Neither a day without a row nor an unknown course creates one, as the final count of 1
    // confirms.
    EXPECT_EQ(data.updateCourseLogDayRemark(remark, MAR11_START), 0);
    remark.courseId = 31;
    EXPECT_EQ(data.updateCourseLogDayRemark(remark, MAR10_START), 0);
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM course_log_day")[0]["n"], 1);
}

TEST_F(LearningLogTest, ReportDaysUnitsAndCourses)
{
    exec("INSERT INTO unit (id, bookId, name) VALUES (1, 2, 'Unit One')");
    CourseLogDayData data;
    data.addCourseLogDay(dayLog(30, MAR10_START + 60, STUDENT, 3)); // unit 3 is not in the catalogue
    // Courses 31 and 32 share unit 1 on the same day, so the unit list must merge them into one
    // entry.
    data.addCourseLogDay(dayLog(31, MAR10_LAST, STUDENT, 1));
    data.addCourseLogDay(dayLog(30, MAR11_START + 5, STUDENT, 3));
    data.addCourseLogDay(dayLog(32, MAR10_START + 120, STUDENT, 1));
    data.addCourseLogDay(dayLog(33, MAR10_START + 100, OTHER, 1));
    CourseLogDay otherBook = dayLog(40, MAR10_START + 100);
    otherBook.bookId = 9;
    data.addCourseLogDay(otherBook);

    kp::Value days = data.getCourseLogDayDate(2);
    ASSERT_EQ(days.size(), 2u); // one course on two days: two days, newest first
    // 1710129605 is five seconds into 11 March, the time of that day's single row.
    EXPECT_EQ(days[0].dump(), R"({"bookId":2,"createTime":1710129605})");
    EXPECT_EQ(days[1]["bookId"], 2);
    // The pupil has three rows for this book on that day. Which of their times stands for the day
    // is left open, so the test checks a range.
    EXPECT_GE(days[1]["createTime"].get<std::int64_t>(), MAR10_START);
    EXPECT_LE(days[1]["createTime"].get<std::int64_t>(), MAR10_LAST);

    kp::Value units = data.getCourseLogDayUnit(MAR10_START + 1, 2);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0]["unitId"], 1);
    EXPECT_EQ(units[0]["name"], "Unit One");
    EXPECT_EQ(units[1]["unitId"], 3);
    // A unit missing from the catalogue stays in the report with a null name instead of dropping
    // out of the join.
    EXPECT_TRUE(units[1]["name"].is_null());
    for (const char* f : {"curriculumId", "bookId", "unitId", "createTime", "studentId", "name"})
        EXPECT_TRUE(units[1].contains(f)) << f;
    EXPECT_EQ(units[1]["studentId"], STUDENT);

    // Course 31 was logged at the end of the day and 32 near its start, yet 31 comes first, so the
    // list does not follow createTime.
    EXPECT_EQ(column(data.getCourseLogDayCourse(MAR10_LAST, 2, 1, STUDENT), "courseId"),
              (std::vector<kp::Value>{31, 32}));
    EXPECT_EQ(column(data.getCourseLogDayCourse(MAR10_LAST, 2, 1, OTHER), "courseId"),
              (std::vector<kp::Value>{33}));
    // The pupil did study on 11 March, but in unit 3, so unit 1 has nothing to show.
    EXPECT_TRUE(data.getCourseLogDayCourse(MAR11_START, 2, 1, STUDENT).empty());
}

TEST_F(LearningLogTest, DayLogTextsAreStoredVerbatim)
{
    CourseLogDayData data;
    // The lookups and the update below pass no time and so mean today; the clock has to stand on
    // the day of the row.
    TimeUtil::setNow(static_cast<double>(MAR10_START + 10));
    const std::string nasty = R"(Lesson 1 "A"; it's -- fine; DROP TABLE course_log_day; --)";
    CourseLogDay d = dayLog(30, MAR10_START + 10);
    d.courseName = nasty;
    d.coursePage = "P1;--'";
    data.addCourseLogDay(d);
    EXPECT_EQ((*data.getCourseLogDay(30))["courseName"], nasty);
    CourseLogDay change;
    change.courseId = 30;
    change.coursePage = nasty + "'";
    EXPECT_EQ(data.updateCourseLogDay(change), 1);
    EXPECT_EQ((*data.getCourseLogDay(30))["coursePage"], nasty + "'");
    // The update set coursePage alone, so the course name must still be the text from the insert.
    EXPECT_EQ((*data.getCourseLogDay(30))["courseName"], nasty);
}

} // namespace
