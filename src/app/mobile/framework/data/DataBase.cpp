/*
 * Turns entities and statements into calls on one DataAccess and cuts each SqlResult down to the
 * part a table class needs. No error is caught here, so an SqlError reaches the caller. Every
 * helper goes through dataAccess, so none may run after dispose().
 */
#include "app/mobile/framework/data/DataBase.h"

kp::Value DataBase::rowsOf(const SqlStatement& statement) const
{
    kp::Value rows = dataAccess->execute(statement).rows;
    return rows.is_null() ? kp::Value::array() : rows;
}

std::optional<kp::Value> DataBase::firstRowOf(const SqlStatement& statement) const
{
    kp::Value rows = dataAccess->execute(statement).rows;
    if (rows.is_null() || rows.empty())
        return std::nullopt;
    return rows[0];
}

int DataBase::changesOf(const SqlStatement& statement) const
{
    return dataAccess->execute(statement).changes;
}

int DataBase::insert(const EntityBase& entity) const
{
    return static_cast<int>(dataAccess->execute(dataAccess->getInsertSql(entity)).lastInsertId);
}

int DataBase::updateById(const EntityBase& entity, int id) const
{
    SqlStatement s = dataAccess->getUpdateSql(entity);
    // getUpdateSql gives no condition, so without this the statement would change every row. The
    // id is appended last, matching the last placeholder.
    s.append(" WHERE id = ?", {id});
    return changesOf(s);
}

int DataBase::deleteById(const std::string& table, int id) const
{
    return changesOf({"DELETE FROM " + table + " WHERE id = ?", {id}});
}
