/*
 * Holds a course's log values together with its name and page; fieldList makes them reachable by
 * name.
 */
#pragma once
#include "app/mobile/framework/data/EntityBase.h"

class CourseLogDay : public Entity<CourseLogDay> {
public:
    static constexpr const char* CLASS_NAME = "CourseLogDay";
    static const std::vector<Field<CourseLogDay>>& fieldList();

    int curriculumId = -1;
    int bookId = -1;
    int unitId = -1;
    int courseId = -1;
    int studentId = -1;
    /* Absent until set, which differs from an empty text. */
    Text courseName;
    Text coursePage;
    int listen = -1;
    int record = -1;
    int score = -1;
    int remark = -1;
    int createTime = -1;
    int syncTime = -1;
};
