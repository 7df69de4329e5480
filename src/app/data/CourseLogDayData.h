#pragma once
// course_log_day: one row per pupil, course and local day of createTime. A `day`
// argument is a Unix time in seconds; left out, it is now (today).
#include "app/data/LogDataBase.h"
#include "app/mobile/framework/data/IData.h"
#include "app/model/entity/CourseLogDay.h"

#include <cstdint>

class CourseLogDayData : public LogDataBase, public IData<CourseLogDay> {
public:
    using Day = std::optional<std::int64_t>;

    CourseLogDayData() : LogDataBase("course_log_day") {}

    // The current student's row of the course on the local day of `day`, or nothing.
    std::optional<kp::Value> getCourseLogDay(int courseId, Day day = std::nullopt) const;
    std::optional<kp::Value> getSingle(int courseId, Day day = std::nullopt) const
    {
        return getCourseLogDay(courseId, day);
    }

    int addCourseLogDay(const CourseLogDay& log) { return insert(log); }
    int add(const CourseLogDay& log) override { return addCourseLogDay(log); }

    // Set fields of the current student's row of the entity's course on that day.
    int updateCourseLogDay(const CourseLogDay& log, Day day = std::nullopt) const;
    int update(const CourseLogDay& log) override { return updateCourseLogDay(log); }

    // Only syncTime, only on today's row of the course.
    int updateCourseLogDaySyncTime(const CourseLogDay& log) const;
    // Only remark; createTime and syncTime stay, so the row does not count as changed.
    int updateCourseLogDayRemark(const CourseLogDay& log, Day day = std::nullopt) const;

    int del(int id) override { return deleteStudentRow(id); }

    // One record (bookId, createTime) per local day with rows of the book, newest day first.
    kp::Value getCourseLogDayDate(int bookId) const;
    // One record per unit with rows of the book on the day of createTime, by unitId:
    // curriculumId, bookId, unitId, createTime, studentId and the unit's name (null
    // when the unit is not in the catalogue).
    kp::Value getCourseLogDayUnit(std::int64_t createTime, int bookId) const;
    // Every row of the given student, book and unit on the day of createTime, stored order.
    kp::Value getCourseLogDayCourse(std::int64_t createTime, int bookId, int unitId, int studentId) const;

    kp::Value getCourseLogDayListSync() const { return changedRows(); }
};
