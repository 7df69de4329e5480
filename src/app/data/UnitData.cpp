/*
 * Reads and changes the catalogue's unit rows by id or by book.
 */
#include "app/data/UnitData.h"

kp::Value UnitData::getList(int bookId) const
{
    return rowsOf({"SELECT id, bookId, name, page FROM unit WHERE bookId = ? ORDER BY id", {bookId}});
}

std::optional<kp::Value> UnitData::getSingle(int id) const
{
    return firstRowOf({"SELECT * FROM unit WHERE id = ?", {id}});
}

int UnitData::update(const Unit& unit) { return updateById(unit, unit.id); }

int UnitData::del(int id) { return deleteById("unit", id); }

// Has no condition: the units of every book go, not those of one book.
int UnitData::delAll() { return changesOf({"DELETE FROM unit"}); }
