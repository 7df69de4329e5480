// Filling the app state from the store "keltura" and the student row.
#include "StoreFixture.h"

#include "app/StartClass.h"
#include "app/StartUpServices.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/TimeUtil.h"

#include <cstdlib>
#include <ctime>

using kp::Value;

namespace {

// A local time in the test's zone (eight hours east, so local days differ from UTC days).
std::int64_t local(int y, int mo, int d, int h, int mi, int s)
{
    // std::tm counts years from 1900 and months from 0, so June 2026 becomes tm_year 126 and
    // tm_mon 5. With tm_isdst at -1, mktime() works out daylight saving itself. The result depends
    // on TZ, so call this only after SetUp() has set the zone.
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

class StatementRestore : public StoreFixture {
protected:
    void SetUp() override
    {
        // POSIX zone strings give the offset with the sign reversed: "CST-8" is eight hours ahead
        // of UTC. Midnight on 15 June is therefore 16:00 UTC on 14 June. tzset() makes the C
        // library take up the change.
        setenv("TZ", "CST-8", 1);
        tzset();
        StoreFixture::SetUp();
        exec("DELETE FROM student");
        // Now is fixed at ten in the morning of 15 June, the day against which the report times
        // below are judged.
        TimeUtil::setNow(static_cast<double>(local(2026, 6, 15, 10, 0, 0)));
        UiManager::isNowShowReportPopup = UiManager::isShowReportPopup = false;
    }
    void TearDown() override
    {
        TimeUtil::resetNow();
        StoreFixture::TearDown();
        unsetenv("TZ");
        tzset();
    }
    void store(const char* key, const Value& v)
    {
        Cookie c("keltura");
        c.setValue(key, v);
        c.flush();
    }
    // Both listeners are in place before the call and go away on return, so what counts is what
    // fillStatement() dispatches while it runs. The result is grouped by type, not by time. A list
    // with a single entry shows that one of the two events came, once, and the other did not.
    std::vector<std::string> fill()
    {
        Heard need(SynchronizeEvent::NEED), dontNeed(SynchronizeEvent::DONT_NEED);
        StartUpServices::fillStatement();
        std::vector<std::string> out;
        for (std::size_t i = 0; i < need.events.size(); ++i)
            out.push_back("need");
        for (std::size_t i = 0; i < dontNeed.events.size(); ++i)
            out.push_back("dontNeed");
        return out;
    }
};

TEST_F(StatementRestore, ASignedInPupilsRowFillsEveryField)
{
    // The row holds curriculumId 1 and bookId 2 but neither of their names. The names expected
    // below have to be looked up from those ids.
    exec("INSERT INTO student (id, username, realname, classId, className, schoolId, schoolName, curriculumId, bookId,"
         " syncTime, localTime) VALUES (12, 'pupil12', '', 40, '（1）班', 3, '启航中学', 1, 2, 1767000000, 1767000500)");
    store("studentId", 12);
    EXPECT_EQ(fill(), std::vector<std::string>{"need"}) << "localTime 500 above syncTime";
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.studentId, 12);
    EXPECT_EQ(s.username, "pupil12");
    EXPECT_EQ(s.realname, "");
    EXPECT_EQ(s.classId, 40);
    EXPECT_EQ(s.className, "（1）班");
    EXPECT_EQ(s.schoolId, 3);
    EXPECT_EQ(s.schoolName, "启航中学");
    EXPECT_EQ(s.curriculumId, 1);
    EXPECT_EQ(s.curriculumName, "青禾版");
    EXPECT_EQ(s.bookId, 2);
    EXPECT_EQ(s.bookName, "青禾英语 必修二");
    EXPECT_EQ(s.syncTime, 1767000000);
    EXPECT_EQ(s.localTime, 1767000500);
    EXPECT_EQ(StartClass::firstScreen(s), "realnameView");
}

TEST_F(StatementRestore, AStoredIdWithoutARowAddsRowZeroAndSignsNobodyIn)
{
    store("studentId", 12);
    // Left-over values of an earlier pupil. They must be overwritten, not kept, when the stored id
    // has no row.
    Statement::getInstance().studentId = 12;
    Statement::getInstance().bookName = "old";
    EXPECT_EQ(fill(), std::vector<std::string>{"dontNeed"});
    EXPECT_EQ(query("SELECT id, username, bookId, syncTime, localTime FROM student"),
        Value::parse(R"([{"id":0,"username":"","bookId":0,"syncTime":0,"localTime":0}])"));
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.studentId, 0);
    EXPECT_EQ(s.schoolId, 0);
    EXPECT_EQ(s.bookName, "");
    EXPECT_EQ(StartClass::firstScreen(s), "startView");

    // A row 0 that exists already is kept as it is, and the start goes on.
    exec("UPDATE student SET bookId = 4");
    EXPECT_EQ(fill(), std::vector<std::string>{"dontNeed"});
    // The bookId of 4 survives, so the second run neither replaced row 0 nor added another.
    EXPECT_EQ(query("SELECT id, bookId FROM student"), Value::parse(R"([{"id":0,"bookId":4}])"));
}

TEST_F(StatementRestore, NoStoredIdReadsRowZero)
{
    // Row 0 can carry a chosen book although nobody is signed in: studentId stays 0 while bookId 5
    // still brings its name.
    exec("INSERT INTO student (id, bookId, curriculumId) VALUES (0, 5, 2)");
    EXPECT_EQ(fill(), std::vector<std::string>{"dontNeed"});
    EXPECT_EQ(Statement::getInstance().studentId, 0);
    EXPECT_EQ(Statement::getInstance().bookId, 5);
    EXPECT_EQ(Statement::getInstance().bookName, "远帆英语 高二上");
}

TEST_F(StatementRestore, TheReportTipFlags)
{
    // nowShow is true unless todayReportTime falls on the current local day; a later day and a
    // missing time also give true. show is true for a missing value or "true" and false for the
    // other texts. Two rows tell local days from UTC days: 00:00 on 15 June is still the 14th in
    // UTC, and 00:00 on 16 June is still the 15th.
    struct Case {
        Value todayReportTime;
        Value isShowReportPopup;
        bool nowShow, show;
    } cases[] = {
        {local(2026, 6, 15, 23, 59, 59), Value(), false, true},
        {local(2026, 6, 15, 0, 0, 0), "true", false, true},
        {local(2026, 6, 14, 23, 59, 59), "false", true, false},
        {local(2026, 6, 16, 0, 0, 0), "", true, false},
        {Value(), "no", true, false},
    };
    for (const Case& c : cases) {
        // Both keys are written on every pass, so no case inherits a value from the one before.
        store("todayReportTime", c.todayReportTime);
        store("isShowReportPopup", c.isShowReportPopup);
        fill();
        EXPECT_EQ(UiManager::isNowShowReportPopup, c.nowShow) << c.todayReportTime.dump();
        EXPECT_EQ(UiManager::isShowReportPopup, c.show) << c.isShowReportPopup.dump();
    }
}

} // namespace
