/*
 * Lists the CourseLog members by name so that generic code can walk them without knowing the
 * class.
 */
#include "app/model/entity/CourseLog.h"

const std::vector<Field<CourseLog>>& CourseLog::fieldList()
{
    // Built on the first call and then shared, so the returned reference stays valid; a member
    // left out here is invisible to name-driven filling.
    static const std::vector<Field<CourseLog>> list = {
        KELTURA_FIELD(CourseLog, curriculumId),
        KELTURA_FIELD(CourseLog, bookId),
        KELTURA_FIELD(CourseLog, unitId),
        KELTURA_FIELD(CourseLog, courseId),
        KELTURA_FIELD(CourseLog, studentId),
        KELTURA_FIELD(CourseLog, progress),
        KELTURA_FIELD(CourseLog, listen),
        KELTURA_FIELD(CourseLog, record),
        KELTURA_FIELD(CourseLog, score),
        KELTURA_FIELD(CourseLog, bestScore),
        KELTURA_FIELD(CourseLog, createTime),
        KELTURA_FIELD(CourseLog, syncTime),
    };
    return list;
}
