/*
 * Holds progress and scores under curriculum, book, unit, course and student ids; fieldList
 * exposes them by name.
 */
#pragma once
#include "app/mobile/framework/data/EntityBase.h"

class CourseLog : public Entity<CourseLog> {
public:
    static constexpr const char* CLASS_NAME = "CourseLog";
    static const std::vector<Field<CourseLog>>& fieldList();

    /* -1 means never set; DataUtil::objectToModel writes 0 for a missing key. */
    int curriculumId = -1;
    int bookId = -1;
    int unitId = -1;
    int courseId = -1;
    int studentId = -1;
    int progress = -1;
    int listen = -1;
    int record = -1;
    int score = -1;
    int bestScore = -1;
    int createTime = -1;
    int syncTime = -1;
};
