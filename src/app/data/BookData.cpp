/*
 * Runs the SQL of the book table, with ids bound as parameters.
 */
#include "app/data/BookData.h"

std::optional<kp::Value> BookData::getSingle(int id) const
{
    return firstRowOf({"SELECT * FROM book WHERE id = ?", {id}});
}

// IS also matches null with null, so books without a gradeId form one group. Of ids 4 and 9 with
// equal sequence, 4 is the one returned.
kp::Value BookData::getGroupedList() const
{
    return rowsOf({"SELECT b.*, g.name AS gradeName FROM book b LEFT JOIN grade g ON g.id = b.gradeId"
                   " WHERE b.id = (SELECT o.id FROM book o WHERE o.gradeId IS b.gradeId"
                   " ORDER BY o.sequence, o.id LIMIT 1)"
                   " ORDER BY b.sequence, b.id"});
}

kp::Value BookData::getGradedList(int gradeId) const
{
    return rowsOf({"SELECT * FROM book WHERE gradeId = ? ORDER BY id DESC", {gradeId}});
}

int BookData::update(const Book& book) { return updateById(book, book.id); }

int BookData::del(int id) { return deleteById("book", id); }

int BookData::delAll() { return changesOf({"DELETE FROM book"}); }
