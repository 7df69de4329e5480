#pragma once
// Base of every table class: holds its DataAccess and the shared query helpers.
#include "app/mobile/framework/data/DataAccess.h"

#include <memory>
#include <optional>

class DataBase {
public:
    DataBase() : dataAccess(std::make_shared<DataAccess>()) {}
    virtual ~DataBase() = default;

    void dispose() { dataAccess.reset(); }

    std::shared_ptr<DataAccess> dataAccess;

protected:
    // Every row of the statement (an empty array when none).
    kp::Value rowsOf(const SqlStatement& statement) const;
    // The first row, or nothing.
    std::optional<kp::Value> firstRowOf(const SqlStatement& statement) const;
    // Runs and gives the rows changed.
    int changesOf(const SqlStatement& statement) const;
    // Inserts the entity's set fields; gives the new row's id.
    int insert(const EntityBase& entity) const;
    // Changes the entity's set fields on the row of the table whose id is `id`.
    int updateById(const EntityBase& entity, int id) const;
    // Deletes the row of `table` whose id is `id`.
    int deleteById(const std::string& table, int id) const;
};
