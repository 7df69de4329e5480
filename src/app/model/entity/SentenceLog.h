/*
 * Records listen, record and score values for one sentence and student, with -1 marking integers
 * not yet set.
 */
#pragma once
#include "app/mobile/framework/data/EntityBase.h"

class SentenceLog : public Entity<SentenceLog> {
public:
    static constexpr const char* CLASS_NAME = "SentenceLog";
    static const std::vector<Field<SentenceLog>>& fieldList();

    int courseId = -1;
    int sentenceId = -1;
    int studentId = -1;
    int listen = -1;
    int record = -1;
    int score = -1;
    int createTime = -1;
    int syncTime = -1;
};
