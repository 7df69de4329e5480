/*
 * Binds the shared per-student queries to the unit_log table, with unitId as the key for lookups
 * and updates.
 */
#pragma once
// unit_log: one row per pupil and unit.
#include "app/data/LogDataBase.h"
#include "app/mobile/framework/data/IData.h"
#include "app/model/entity/UnitLog.h"

class UnitLogData : public LogDataBase, public IData<UnitLog> {
public:
    UnitLogData() : LogDataBase("unit_log") {}

    std::optional<kp::Value> getUnitLog(int unitId) const { return studentRow("unitId", unitId); }
    std::optional<kp::Value> getSingle(int unitId) const { return getUnitLog(unitId); }

    // Passes the log on without putting the current student in it or checking for an existing row.
    int add(const UnitLog& log) override { return insert(log); }
    int addUnitLog(const UnitLog& log) { return add(log); }

    // The current student's row of the entity's unitId.
    int update(const UnitLog& log) override { return updateStudentRows(log, "unitId", log.unitId); }
    int updateUnitLog(const UnitLog& log) { return update(log); }

    // id is the row id, not a unitId.
    int del(int id) override { return deleteStudentRow(id); }

    kp::Value getUnitLogListSync() const { return changedRows(); }
};
