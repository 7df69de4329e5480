/*
 * Describes a book as a field-listed entity: integers start at -1 and the two texts start absent.
 */
#pragma once
#include "app/mobile/framework/data/EntityBase.h"

class Book : public Entity<Book> {
public:
    static constexpr const char* CLASS_NAME = "Book";
    static const std::vector<Field<Book>>& fieldList();

    int id = -1;
    int curriculumId = -1;
    int gradeId = -1;
    Text name;
    Text img;
    int createTime = -1;
    int syncTime = -1;
    int sequence = -1;
};
