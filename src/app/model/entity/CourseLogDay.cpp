/*
 * Names the CourseLogDay members, two texts among integers, for code that reads or fills the
 * entity generically.
 */
#include "app/model/entity/CourseLogDay.h"

const std::vector<Field<CourseLogDay>>& CourseLogDay::fieldList()
{
    // One list serves all instances, so it must stay free of per-object state. Names matter:
    // DataUtil::objectToModel uses them as row keys, except studentId, which it reads from
    // memberId.
    static const std::vector<Field<CourseLogDay>> list = {
        KELTURA_FIELD(CourseLogDay, curriculumId),
        KELTURA_FIELD(CourseLogDay, bookId),
        KELTURA_FIELD(CourseLogDay, unitId),
        KELTURA_FIELD(CourseLogDay, courseId),
        KELTURA_FIELD(CourseLogDay, studentId),
        KELTURA_FIELD(CourseLogDay, courseName),
        KELTURA_FIELD(CourseLogDay, coursePage),
        KELTURA_FIELD(CourseLogDay, listen),
        KELTURA_FIELD(CourseLogDay, record),
        KELTURA_FIELD(CourseLogDay, score),
        KELTURA_FIELD(CourseLogDay, remark),
        KELTURA_FIELD(CourseLogDay, createTime),
        KELTURA_FIELD(CourseLogDay, syncTime),
    };
    return list;
}
