#pragma once
// unit: the units of the catalogue's books.
#include "app/mobile/framework/data/DataBase.h"
#include "app/mobile/framework/data/IData.h"
#include "app/model/entity/Unit.h"

class UnitData : public DataBase, public IData<Unit> {
public:
    // id, bookId, name, page of the book's units, by id whatever the insert order.
    kp::Value getList(int bookId) const;
    std::optional<kp::Value> getSingle(int id) const;

    int add(const Unit& unit) override { return insert(unit); }
    int update(const Unit& unit) override;
    int del(int id) override;
    int delAll();
};
