#pragma once
// book: the textbook catalogue, rewritten only by the catalogue refresh.
#include "app/mobile/framework/data/DataBase.h"
#include "app/mobile/framework/data/IData.h"
#include "app/model/entity/Book.h"

class BookData : public DataBase, public IData<Book> {
public:
    std::optional<kp::Value> getSingle(int id) const;
    // One row per grade that has books: a book of the grade (its lowest sequence)
    // plus gradeName (null without a grade row); ordered by that book's sequence.
    kp::Value getGroupedList() const;
    // Every book of the grade, highest id first.
    kp::Value getGradedList(int gradeId) const;

    int add(const Book& book) override { return insert(book); }
    int update(const Book& book) override;
    int del(int id) override;
    int delAll();
};
