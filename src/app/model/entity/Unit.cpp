/*
 * Lists the Unit members by name; the list is built once and returned by reference.
 */
#include "app/model/entity/Unit.h"

const std::vector<Field<Unit>>& Unit::fieldList()
{
    static const std::vector<Field<Unit>> list = {
        KELTURA_FIELD(Unit, id),
        KELTURA_FIELD(Unit, bookId),
        KELTURA_FIELD(Unit, name),
        KELTURA_FIELD(Unit, page),
        KELTURA_FIELD(Unit, createTime),
        KELTURA_FIELD(Unit, syncTime),
    };
    return list;
}
