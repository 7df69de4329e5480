/*
 * Supplies the field list of Student, which mixes integer and optional text members in one
 * sequence.
 */
#include "app/model/entity/Student.h"

const std::vector<Field<Student>>& Student::fieldList()
{
    // The function-local static is initialised on first use, so callers in other static
    // initialisers still get a complete list. Each entry ties a name to a member, so renaming a
    // member also changes its listed name.
    static const std::vector<Field<Student>> list = {
        KELTURA_FIELD(Student, id),
        KELTURA_FIELD(Student, username),
        KELTURA_FIELD(Student, realname),
        KELTURA_FIELD(Student, avatar),
        KELTURA_FIELD(Student, classId),
        KELTURA_FIELD(Student, className),
        KELTURA_FIELD(Student, schoolId),
        KELTURA_FIELD(Student, schoolName),
        KELTURA_FIELD(Student, curriculumId),
        KELTURA_FIELD(Student, bookId),
        KELTURA_FIELD(Student, goldCount),
        KELTURA_FIELD(Student, goldWeek),
        KELTURA_FIELD(Student, likeCount),
        KELTURA_FIELD(Student, likeWeek),
        KELTURA_FIELD(Student, createTime),
        KELTURA_FIELD(Student, syncTime),
        KELTURA_FIELD(Student, localTime),
    };
    return list;
}
