#pragma once
// Shared queries of the learning-log tables. Every one works on the rows of the
// current student, studentId of the app state read at the moment of the call.
#include "app/mobile/framework/data/DataBase.h"

#include <string>

class LogDataBase : public DataBase {
protected:
    explicit LogDataBase(std::string table) : table_(std::move(table)) {}

    static int currentStudentId();

    // The current student's first row whose `column` equals `value`, or nothing.
    std::optional<kp::Value> studentRow(const char* column, int value) const;
    // The current student's rows whose `column` equals `value`, in stored order.
    kp::Value studentRows(const char* column, int value) const;
    // Changes the entity's set fields on the current student's rows whose `column` is `value`.
    int updateStudentRows(const EntityBase& entity, const char* column, int value) const;
    // The current student's rows changed since the last synchronisation:
    // never synchronised (syncTime 0) or changed after it (createTime > syncTime).
    kp::Value changedRows() const;
    // Deletes the current student's row with that row id.
    int deleteStudentRow(int id) const;

    const std::string table_;
};
