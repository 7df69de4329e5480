/*
 * Supplies the named field list through which a SentenceLog is filled from a row.
 */
#include "app/model/entity/SentenceLog.h"

const std::vector<Field<SentenceLog>>& SentenceLog::fieldList()
{
    // Created once, on first use; a new member needs an entry here as well as in the class.
    static const std::vector<Field<SentenceLog>> list = {
        KELTURA_FIELD(SentenceLog, courseId),
        KELTURA_FIELD(SentenceLog, sentenceId),
        KELTURA_FIELD(SentenceLog, studentId),
        KELTURA_FIELD(SentenceLog, listen),
        KELTURA_FIELD(SentenceLog, record),
        KELTURA_FIELD(SentenceLog, score),
        KELTURA_FIELD(SentenceLog, createTime),
        KELTURA_FIELD(SentenceLog, syncTime),
    };
    return list;
}
