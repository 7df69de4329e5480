/*
 * Gives generic code the UnitLog members by name, all of them integers.
 */
#include "app/model/entity/UnitLog.h"

const std::vector<Field<UnitLog>>& UnitLog::fieldList()
{
    // Shared by all callers after the first call; DataUtil::objectToModel looks up these names in
    // the service's row.
    static const std::vector<Field<UnitLog>> list = {
        KELTURA_FIELD(UnitLog, curriculumId),
        KELTURA_FIELD(UnitLog, bookId),
        KELTURA_FIELD(UnitLog, unitId),
        KELTURA_FIELD(UnitLog, studentId),
        KELTURA_FIELD(UnitLog, progress),
        KELTURA_FIELD(UnitLog, score),
        KELTURA_FIELD(UnitLog, createTime),
        KELTURA_FIELD(UnitLog, syncTime),
    };
    return list;
}
