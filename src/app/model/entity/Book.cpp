/*
 * Lists the mapped fields of Book in one table, built on the first call and shared by later ones.
 */
#include "app/model/entity/Book.h"

const std::vector<Field<Book>>& Book::fieldList()
{
    // A member left out here stays unknown to code that works through this list.
    static const std::vector<Field<Book>> list = {
        KELTURA_FIELD(Book, id),
        KELTURA_FIELD(Book, curriculumId),
        KELTURA_FIELD(Book, gradeId),
        KELTURA_FIELD(Book, name),
        KELTURA_FIELD(Book, img),
        KELTURA_FIELD(Book, createTime),
        KELTURA_FIELD(Book, syncTime),
        KELTURA_FIELD(Book, sequence),
    };
    return list;
}
