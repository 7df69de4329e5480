/*
 * Reads and changes the day-by-day course log, where a row is found by course, student and local
 * calendar day. A lookup or update binds one moment, and SQLite turns it and the stored createTime
 * into local dates before comparing them. The history queries go from the days of a book to the
 * units of a day and then to the single rows, with a createTime from one step serving as the day
 * of the next.
 */
#include "app/data/CourseLogDayData.h"

#include "app/mobile/framework/util/TimeUtil.h"

namespace {
// Local calendar days in the device's time zone, compared as dates.
const char* const SAME_DAY = " date(createTime, 'unixepoch', 'localtime') = date(?, 'unixepoch', 'localtime')";

// Tests whether a value is present, not whether it is nonzero: a day of 0 is used as given.
std::int64_t dayOrNow(const CourseLogDayData::Day& day) { return day ? *day : TimeUtil::getTimestamp(); }
} // namespace

std::optional<kp::Value> CourseLogDayData::getCourseLogDay(int courseId, Day day) const
{
    // The placeholder inside SAME_DAY comes last in the text, so the day must stay the last bound
    // value.
    return firstRowOf({std::string("SELECT * FROM course_log_day WHERE courseId = ? AND studentId = ? AND") +
                           SAME_DAY + " ORDER BY rowid LIMIT 1",
                       {courseId, currentStudentId(), dayOrNow(day)}});
}

int CourseLogDayData::updateCourseLogDay(const CourseLogDay& log, Day day) const
{
    // The SET values are bound before those of the WHERE appended here. The condition tests the
    // stored createTime, before the update changes it.
    SqlStatement s = dataAccess->getUpdateSql(log);
    s.append(std::string(" WHERE courseId = ? AND studentId = ? AND") + SAME_DAY,
             {log.courseId, currentStudentId(), dayOrNow(day)});
    return changesOf(s);
}

int CourseLogDayData::updateCourseLogDaySyncTime(const CourseLogDay& log) const
{
    // The day comes from the clock, not from log.createTime or log.syncTime.
    return changesOf({std::string("UPDATE course_log_day SET syncTime = ? WHERE courseId = ? AND studentId = ? AND") +
                          SAME_DAY,
                      {log.syncTime, log.courseId, currentStudentId(), TimeUtil::getTimestamp()}});
}

int CourseLogDayData::updateCourseLogDayRemark(const CourseLogDay& log, Day day) const
{
    // Names its single column instead of using getUpdateSql, so other fields set on the log are
    // not written.
    return changesOf({std::string("UPDATE course_log_day SET remark = ? WHERE courseId = ? AND studentId = ? AND") +
                          SAME_DAY,
                      {log.remark, log.courseId, currentStudentId(), dayOrNow(day)}});
}

kp::Value CourseLogDayData::getCourseLogDayDate(int bookId) const
{
    // Rows at 09:00 and 17:00 of one day give one record carrying the 17:00 time. The dates are
    // year-first text, so sorting them as text is chronological.
    return rowsOf({"SELECT bookId, MAX(createTime) AS createTime FROM course_log_day"
                   " WHERE studentId = ? AND bookId = ?"
                   " GROUP BY date(createTime, 'unixepoch', 'localtime')"
                   " ORDER BY date(createTime, 'unixepoch', 'localtime') DESC",
                   {currentStudentId(), bookId}});
}

kp::Value CourseLogDayData::getCourseLogDayUnit(std::int64_t createTime, int bookId) const
{
    // MAX() makes the other plain columns come from that row of the group.
    return rowsOf({"SELECT d.curriculumId, d.bookId, d.unitId, MAX(d.createTime) AS createTime, d.studentId, u.name"
                   " FROM course_log_day d LEFT JOIN unit u ON u.id = d.unitId"
                   " WHERE d.studentId = ? AND d.bookId = ?"
                   " AND date(d.createTime, 'unixepoch', 'localtime') = date(?, 'unixepoch', 'localtime')"
                   " GROUP BY d.unitId ORDER BY d.unitId",
                   {currentStudentId(), bookId, createTime}});
}

kp::Value CourseLogDayData::getCourseLogDayCourse(std::int64_t createTime, int bookId, int unitId,
                                                  int studentId) const
{
    // Uses the student passed in, not the current one as the other queries do.
    return rowsOf({std::string("SELECT * FROM course_log_day WHERE studentId = ? AND bookId = ? AND unitId = ? AND") +
                       SAME_DAY + " ORDER BY rowid",
                   {studentId, bookId, unitId, createTime}});
}
