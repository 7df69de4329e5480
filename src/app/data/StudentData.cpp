/*
 * Stores pupils by id and reads one back with its book and curriculum names.
 */
#include "app/data/StudentData.h"

int StudentData::add(const Student& student)
{
    int rowId = insert(student);
    // Only -1 means no id was given, so 0 is returned as a real id.
    return student.id != -1 ? student.id : rowId;
}

int StudentData::update(const Student& student) { return updateById(student, student.id); }

int StudentData::del(int id) { return deleteById("student", id); }

std::optional<kp::Value> StudentData::getSingle(int id) const
{
    // The aliases keep the two joined name columns apart.
    return firstRowOf({"SELECT s.*, b.name AS bookName, c.name AS curriculumName FROM student s"
                       " LEFT JOIN book b ON b.id = s.bookId"
                       " LEFT JOIN curriculum c ON c.id = s.curriculumId"
                       " WHERE s.id = ?",
                       {id}});
}
