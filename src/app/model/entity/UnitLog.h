/*
 * Holds one student's progress and score for a unit; integers start at -1, whereas objectToModel
 * gives 0 for missing keys.
 */
#pragma once
#include "app/mobile/framework/data/EntityBase.h"

class UnitLog : public Entity<UnitLog> {
public:
    static constexpr const char* CLASS_NAME = "UnitLog";
    static const std::vector<Field<UnitLog>>& fieldList();

    int curriculumId = -1;
    int bookId = -1;
    int unitId = -1;
    int studentId = -1;
    int progress = -1;
    int score = -1;
    int createTime = -1;
    int syncTime = -1;
};
