/*
 * Builds the SQL that the log tables share, with the table name from the constructor and the
 * student from the app state. Table and column names are joined into the text because SQL cannot
 * bind identifiers; values are bound in placeholder order.
 */
#include "app/data/LogDataBase.h"

#include "app/model/Statement.h"

int LogDataBase::currentStudentId() { return Statement::getInstance().studentId; }

std::optional<kp::Value> LogDataBase::studentRow(const char* column, int value) const
{
    return firstRowOf({"SELECT * FROM " + table_ + " WHERE " + column +
                           " = ? AND studentId = ? ORDER BY rowid LIMIT 1",
                       {value, currentStudentId()}});
}

kp::Value LogDataBase::studentRows(const char* column, int value) const
{
    return rowsOf({"SELECT * FROM " + table_ + " WHERE " + column +
                       " = ? AND studentId = ? ORDER BY rowid",
                   {value, currentStudentId()}});
}

int LogDataBase::updateStudentRows(const EntityBase& entity, const char* column, int value) const
{
    SqlStatement s = dataAccess->getUpdateSql(entity);
    s.append(std::string(" WHERE ") + column + " = ? AND studentId = ?", {value, currentStudentId()});
    return changesOf(s);
}

kp::Value LogDataBase::changedRows() const
{
    // A row with createTime 200 and syncTime 100 is listed, one with 100 and 100 is not. IFNULL
    // makes a null syncTime count as never synchronised.
    return rowsOf({"SELECT * FROM " + table_ +
                       " WHERE studentId = ? AND (IFNULL(syncTime, 0) = 0 OR createTime > syncTime)"
                       " ORDER BY rowid",
                   {currentStudentId()}});
}

int LogDataBase::deleteStudentRow(int id) const
{
    // Another student's row id matches nothing.
    return changesOf({"DELETE FROM " + table_ + " WHERE rowid = ? AND studentId = ?",
                      {id, currentStudentId()}});
}
