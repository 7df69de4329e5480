/*
 * Runs the student, book, unit and school table classes against a test database and reads the rows
 * back as JSON-like values. Rows come in either through raw SQL, where a test needs rows in
 * related tables, or through the classes' own add and update. The tests fix the order of each
 * list, what a failed join yields, and that text reaches the tables unchanged.
 */
#include "TestDb.h"

#include "app/data/BookData.h"
#include "app/data/SchoolData.h"
#include "app/data/StudentData.h"
#include "app/data/UnitData.h"

namespace {

using CatalogueTest = TestDb;

// Follows one row through add, joined read, update and delete. The id is 0 throughout, because 0
// is a real key here and must not be taken for "no id".
TEST_F(CatalogueTest, StudentAddUpdateAndJoinedSingle)
{
    StudentData data;
    Student zero;
    zero.id = 0;
    EXPECT_EQ(data.add(zero), 0);
    auto row = data.getSingle(0);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["id"], 0);
    EXPECT_EQ((*row)["bookId"], 0);
    EXPECT_TRUE((*row)["bookName"].is_null());       // bookId 0 names no book
    EXPECT_TRUE((*row)["curriculumName"].is_null());

    exec("INSERT INTO book (id, name) VALUES (3, 'Book Three'); INSERT INTO curriculum (id, name) VALUES (2, 'C2')");
    Student s;
    s.id = 0;
    s.bookId = 3;
    s.curriculumId = 9; // no such curriculum
    // The update returns the number of changed rows, 1 here; the unknown id 404 further down gives
    // 0 and creates no row.
    EXPECT_EQ(data.updateStudent(s), 1);
    row = data.getSingle(0);
    EXPECT_EQ((*row)["bookName"], "Book Three");
    // A curriculum id without a matching row leaves the name null but must not make the student
    // row vanish from the join.
    EXPECT_TRUE((*row)["curriculumName"].is_null());
    s.curriculumId = 2;
    data.update(s);
    EXPECT_EQ((*data.getSingle(0))["curriculumName"], "C2");

    Student missing;
    missing.id = 404;
    missing.realname = "nobody";
    EXPECT_EQ(data.update(missing), 0);
    EXPECT_FALSE(data.getSingle(404));
    EXPECT_THROW(data.add(zero), SqlError); // id already there
    EXPECT_EQ(data.del(0), 1);
    EXPECT_FALSE(data.getSingle(0));
}

TEST_F(CatalogueTest, GroupedListHasOneRowPerGradeWithBooksBySequence)
{
    exec("INSERT INTO grade (id, name) VALUES (1, 'G1'), (2, 'G2'), (3, 'G3 without books');"
         "INSERT INTO book (id, gradeId, name, sequence) VALUES"
         " (10, 2, 'b10', 2), (11, 2, 'b11', 2), (12, 1, 'b12', 3), (13, 9, 'orphan grade', 1)");
    BookData data;
    kp::Value groups = data.getGroupedList();
    ASSERT_EQ(groups.size(), 3u);
    // Groups come with the highest grade id first. Grade 3 has no books and so gives no group,
    // while grade 9 has a book but no grade row and still gives one, with a null name.
    EXPECT_EQ(column(groups, "gradeId"), (std::vector<kp::Value>{9, 2, 1}));
    EXPECT_TRUE(groups[0]["gradeName"].is_null());
    EXPECT_EQ(groups[1]["gradeName"], "G2");
    EXPECT_EQ(groups[2]["name"], "b12");
    // Both books have sequence 2, and the tie puts the higher id first: 11 before 10, although 10
    // was inserted first.
    EXPECT_EQ(column(data.getGradedList(2), "id"), (std::vector<kp::Value>{11, 10}));
    EXPECT_TRUE(data.getGradedList(3).empty());
    EXPECT_EQ((*data.getSingle(13))["name"], "orphan grade");
    EXPECT_FALSE(data.getSingle(99));
    EXPECT_EQ(data.delAll(), 4);
    EXPECT_TRUE(data.getGroupedList().empty());
}

TEST_F(CatalogueTest, UnitsAreOrderedByIdWhateverTheInsertOrder)
{
    UnitData data;
    for (int id : {30, 10, 20}) {
        Unit u;
        u.id = id;
        u.bookId = 1;
        u.name = "u" + std::to_string(id);
        data.add(u);
    }
    Unit other;
    other.id = 5;
    other.bookId = 2;
    data.add(other);
    kp::Value units = data.getList(1);
    EXPECT_EQ(column(units, "id"), (std::vector<kp::Value>{10, 20, 30}));
    // The dump pins the order of the keys as well as the values, and shows that the page that was
    // never set reads back as an empty text.
    EXPECT_EQ(units[0].dump(), R"({"id":10,"bookId":1,"name":"u10","page":""})");
    EXPECT_TRUE(data.getList(3).empty());
}

TEST_F(CatalogueTest, ProCityListHasOnlyProvincesAndCitiesInUse)
{
    // A row passes with status 1 and level 1 or 2. That drops the county (level 3), the country
    // (level 0), the closed city (status 0) and the retired province (status 2).
    exec("INSERT INTO area (id, name, level, status) VALUES"
         " (5, 'province', 1, 1), (2, 'city', 2, 1), (3, 'county', 3, 1), (4, 'closed city', 2, 0),"
         " (6, 'country', 0, 1), (7, 'retired', 1, 2), (1, 'city2', 2, 1)");
    kp::Value rows = SchoolData().getProCityList();
    // Sorted by id: 1, 2, 5, whatever the level or the insert order.
    EXPECT_EQ(column(rows, "name"), (std::vector<kp::Value>{"city2", "city", "province"}));
    EXPECT_TRUE(rows[0].contains("displayorder")); // every column passes through
}

// Texts with quotes, semicolons and comment marks are values, never SQL.
TEST_F(CatalogueTest, HostileTextsAreStoredVerbatimByEveryWrite)
{
    const std::vector<std::string> texts = {R"(O'Brien "the" 1st)", "x'; DROP TABLE student; --",
                                            "-- not a comment", "a;b;c", "name", "'", "\""};
    int id = 100;
    for (const auto& t : texts) {
        ++id;
        Student s;
        s.id = id;
        s.username = t;
        s.schoolName = t;
        StudentData().add(s);
        EXPECT_EQ((*StudentData().getSingle(id))["username"], t);
        // A second object with just the id and realname set, so the update binds the text through
        // a different column than the insert did.
        Student u;
        u.id = id;
        u.realname = t;
        EXPECT_EQ(StudentData().update(u), 1);
        EXPECT_EQ((*StudentData().getSingle(id))["realname"], t);

        Book b;
        b.id = id;
        b.name = t;
        b.img = t;
        BookData().add(b);
        // The doubled text differs from the inserted one, so the read below proves that the update
        // took effect and not merely the add.
        b.name = t + t;
        EXPECT_EQ(BookData().update(b), 1);
        EXPECT_EQ((*BookData().getSingle(id))["name"], t + t);
        EXPECT_EQ((*BookData().getSingle(id))["img"], t);

        Unit n;
        n.id = id;
        n.bookId = 1;
        n.name = t;
        n.page = t;
        UnitData().add(n);
        n.page = t + "!";
        EXPECT_EQ(UnitData().update(n), 1);
        EXPECT_EQ((*UnitData().getSingle(id))["name"], t);
        EXPECT_EQ((*UnitData().getSingle(id))["page"], t + "!");
    }
    // The counts show that no text ended a statement early: the student table still exists, with
    // one row for each of the seven texts.
    EXPECT_EQ(query("SELECT COUNT(*) AS n FROM student")[0]["n"], static_cast<int>(texts.size()));
    EXPECT_EQ(UnitData().getList(1).size(), texts.size());
}

} // namespace
