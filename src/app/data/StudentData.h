#pragma once
// student: one row per pupil known to the device; row 0 is the pupil not signed in.
#include "app/mobile/framework/data/DataBase.h"
#include "app/mobile/framework/data/IData.h"
#include "app/model/entity/Student.h"

class StudentData : public DataBase, public IData<Student> {
public:
    // Inserts the set fields; gives the row's id (the given id when set).
    int add(const Student& student) override;
    // Set fields of the row whose id is the entity's; a missing row is not created.
    int update(const Student& student) override;
    int updateStudent(const Student& student) { return update(student); }
    int del(int id) override;

    // The row with bookName and curriculumName joined (null when no such book or curriculum).
    std::optional<kp::Value> getSingle(int id) const;
};
