/*
 * Binds the shared per-student queries to the course_log table. Reads, updates and deletes go
 * through the base class, which adds the current student to each condition; add hands the entity
 * on as it is, so studentId is not filled in here.
 */
#pragma once
// course_log: one row per pupil and course.
#include "app/data/LogDataBase.h"
#include "app/mobile/framework/data/IData.h"
#include "app/model/entity/CourseLog.h"

class CourseLogData : public LogDataBase, public IData<CourseLog> {
public:
    CourseLogData() : LogDataBase("course_log") {}

    std::optional<kp::Value> getCourseLog(int courseId) const { return studentRow("courseId", courseId); }
    std::optional<kp::Value> getSingle(int courseId) const { return getCourseLog(courseId); }

    // Does not look for an existing row first, and update does not create one.
    int add(const CourseLog& log) override { return insert(log); }
    int addCourseLog(const CourseLog& log) { return add(log); }

    // The current student's row of the entity's courseId.
    int update(const CourseLog& log) override { return updateStudentRows(log, "courseId", log.courseId); }
    int updateCourseLog(const CourseLog& log) { return update(log); }

    // id is the row id, not a courseId.
    int del(int id) override { return deleteStudentRow(id); }

    kp::Value getCourseLogList(int unitId) const { return studentRows("unitId", unitId); }
    kp::Value getList(int unitId) const { return getCourseLogList(unitId); }
    kp::Value getCourseLogListSync() const { return changedRows(); }
};
