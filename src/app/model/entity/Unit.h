/*
 * Describes a unit, tied to its book by bookId; its texts start absent and integers at -1.
 */
#pragma once
#include "app/mobile/framework/data/EntityBase.h"

class Unit : public Entity<Unit> {
public:
    static constexpr const char* CLASS_NAME = "Unit";
    static const std::vector<Field<Unit>>& fieldList();

    int id = -1;
    int bookId = -1;
    Text name;
    Text page;
    int createTime = -1;
    int syncTime = -1;
};
