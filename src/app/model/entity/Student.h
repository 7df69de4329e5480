/*
 * Keeps a student's identity, class, school, current book and counters in one field-listed entity.
 */
#pragma once
#include "app/mobile/framework/data/EntityBase.h"

class Student : public Entity<Student> {
public:
    static constexpr const char* CLASS_NAME = "Student";
    static const std::vector<Field<Student>>& fieldList();

    /* -1 stands for unset, so a real count of 0 stays distinct from one never filled in. */
    int id = -1;
    Text username;
    Text realname;
    Text avatar;
    int classId = -1;
    Text className;
    int schoolId = -1;
    Text schoolName;
    int curriculumId = -1;
    int bookId = -1;
    int goldCount = -1;
    int goldWeek = -1;
    int likeCount = -1;
    int likeWeek = -1;
    int createTime = -1;
    int syncTime = -1;
    int localTime = -1;
};
