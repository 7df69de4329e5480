// The book shelf: grade groups and tile order, the current-book mark, and the
// three stores of a choice (service, student row, app state).
#include "UnitsFixture.h"
#include "app/controller/BookController.h"
#include "app/data/StudentData.h"
#include "app/model/BookModel.h"
#include "app/view/BookView.h"
#include "app/view/element/BookGroup.h"
#include "app/view/element/BookItem.h"
#include "platform/controls/ScrollContainer.h"

namespace {

using unitstest::connected;
using unitstest::nativeCalls;

// Runs the book shelf on a prepared database and compares a tap's effects in the student table, in
// Statement and in the navigator's list. SetUp only puts the view on the root; a test arranges
// book rows, sign-in and cookie first and then calls update(), which stands for a showing and
// brings tiles, mark and touchability up to date. The online variant runs on the same fixture with
// a service whose recorded calls can be read back.
class BookShelf : public unitstest::UnitsFixture {
protected:
    void SetUp() override
    {
        UnitsFixture::SetUp();
        model = std::make_shared<BookModel>();
        controller = std::make_shared<BookController>(model);
        view = std::make_shared<BookView>(model, controller);
        root->addChild(view);
    }
    void TearDown() override
    {
        // The view goes first, then the controller, the reverse of how they were made, and both
        // before the base takes down what they were built on.
        view->removeFromParent(true);
        view.reset();
        controller.reset();
        UnitsFixture::TearDown();
    }
    // Searches all groups, as a book's place depends on grade and sequence. Gives null when no
    // tile has the id, so tests assert before using it. The tile belongs to its group; look it up
    // again after update() instead of keeping the pointer.
    BookItem* tile(int bookId) const
    {
        for (const auto& g : view->groups())
            for (const auto& item : g->items())
                if (item->book().value("id", 0) == bookId)
                    return item.get();
        return nullptr;
    }
    // Separate from signIn(): the current-book mark goes by the pupil id in this cookie, so a test
    // can have one pupil signed in and another one stored.
    void storeStudentId(int id)
    {
        Cookie("keltura").setValue("studentId", id);
    }
    std::shared_ptr<BookModel> model;
    std::shared_ptr<BookController> controller;
    std::shared_ptr<BookView> view;
};

TEST_F(BookShelf, GroupsByGradeAndOrdersTilesBySequenceLeftThenRight)
{
    // Neither ids nor insertion order agree with the expected order: the second grade's books go
    // in first, and ids 11, 12, 13 carry sequences 3, 1, 2. Sorting by anything but grade and
    // sequence would show.
    sql("DELETE FROM book; DELETE FROM grade;"
        "INSERT INTO grade (id, name) VALUES (1, '一年级'), (2, '二年级');"
        "INSERT INTO book (id, curriculumId, gradeId, name, img, sequence) VALUES"
        " (11, 1, 2, 'C', 'qinghe-1.png', 3), (12, 1, 2, 'A', 'qinghe-2.png', 1), (13, 1, 2, 'B', 'qinghe-3.png', 2),"
        " (14, 1, 1, 'D', 'qinghe-4.png', 0)");
    view->update();
    ASSERT_EQ(view->groups().size(), 2u);
    const BookGroup& first = *view->groups()[0];
    const BookGroup& second = *view->groups()[1];
    ASSERT_EQ(first.items().size(), 1u);
    EXPECT_EQ(first.items()[0]->book()["id"], 14);
    // Sequences 3, 1, 2 show as 1, 2, 3: left, right, then left on the next row.
    ASSERT_EQ(second.items().size(), 3u);
    std::vector<int> ids;
    for (const auto& item : second.items())
        ids.push_back(item->book()["id"].get<int>());
    EXPECT_EQ(ids, (std::vector<int>{12, 13, 11}));
    // Read from a tile, so the positions below hold for any tile size. With w = 200 and h = 100,
    // the second tile stands at x = 255 and the third at y = 190.
    const double w = second.items()[0]->tileWidth(), h = second.items()[0]->tileHeight();
    EXPECT_EQ(second.items()[0]->x(), 35);
    EXPECT_EQ(second.items()[0]->y(), 70);
    EXPECT_EQ(second.items()[1]->x(), 35 + w + 20);
    EXPECT_EQ(second.items()[1]->y(), 70);
    EXPECT_EQ(second.items()[2]->x(), 35);
    EXPECT_EQ(second.items()[2]->y(), 70 + h + 20);
    // Groups stack: the second starts under the first's single row and its gap.
    EXPECT_EQ(second.y(), 70 + h + 20);
    // Tiles start at 70 and each row is followed by a gap of 20, the last one too: with h = 100,
    // two rows give 70 + 200 + 40 = 310.
    EXPECT_EQ(second.groupHeight(), 70 + 2 * h + 20 + 20);
}

TEST_F(BookShelf, NameBreaksAfterTheFirstFullWidthParenthesisOnly)
{
    // The break is added even when nothing follows the parenthesis, so 英语（上） gets an empty second
    // line. A later ） stays as it is, and a name without one is unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"英语（上）册", "英语（上）\n册"},
        {"英语（上）册（新）版", "英语（上）\n册（新）版"},
        {"英语 必修一", "英语 必修一"},
        {"英语（上）", "英语（上）\n"},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(BookItem::displayName(name), shown) << name;
}

TEST_F(BookShelf, PupilNotSignedInStoresTheChoiceInRowZeroOnlyAndShowsTheUnitMap)
{
    view->update();
    BookItem* b3 = tile(3);
    ASSERT_TRUE(b3);
    // Row 0 is not there yet, which shows that the tap itself creates it.
    EXPECT_FALSE(StudentData().getSingle(0));
    engine->tap(*b3);
    const auto row = StudentData().getSingle(0);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)["curriculumId"], 1);
    EXPECT_EQ((*row)["bookId"], 3);
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.bookId, 3);
    EXPECT_EQ(s.bookName, std::optional<std::string>("青禾英语 必修三"));
    // The curriculum name is set to an empty string, which differs from an unset optional.
    EXPECT_EQ(s.curriculumName, std::optional<std::string>(""));
    ASSERT_FALSE(nav.shown.empty());
    EXPECT_EQ(nav.shown.back(), "unitView");
    EXPECT_TRUE(nativeCalls().empty()) << "no remote call, no loading indicator";
    // The tapped tile takes no more touches until the next showing.
    EXPECT_FALSE(b3->touchable());
}

TEST_F(BookShelf, CurrentMarkFollowsTheStoredPupilsRow)
{
    signIn(7);
    storeStudentId(7);
    // UPDATE changes just rows that exist, so the pupil's row has to be there by now.
    sql("UPDATE student SET bookId = 2 WHERE id = 7");
    // The pupil is signed in, so the lack of a connection is what keeps the tap from sending
    // anything; the choice still reaches the local row.
    connected() = false;
    view->update();
    ASSERT_TRUE(tile(2) && tile(5));
    EXPECT_TRUE(tile(2)->isCurrent());
    EXPECT_FALSE(tile(5)->isCurrent());
    engine->tap(*tile(5));
    EXPECT_EQ((*StudentData().getSingle(7))["bookId"], 5);
    EXPECT_TRUE(nativeCalls().empty()) << "offline: nothing sent";
    // The mark is read from the row at a showing, so the new choice is checked after another
    // update().
    view->update();
    EXPECT_TRUE(tile(5)->isCurrent());
    EXPECT_FALSE(tile(2)->isCurrent());
    // Another stored pupil without a row: no mark at all.
    storeStudentId(99);
    view->update();
    for (int id : {1, 2, 3, 4, 5, 6})
        EXPECT_FALSE(tile(id)->isCurrent()) << id;
}

TEST_F(BookShelf, BackGoesToGradeFromRealNameElseToThePreviousScreen)
{
    // Shown first after start-up: nowhere to go, and the button stays usable.
    Framework::previousId.reset();
    view->update();
    engine->tap(*view->backButton());
    EXPECT_TRUE(nav.shown.empty());
    EXPECT_TRUE(view->backButton()->touchable());
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"realnameView", "gradeView"},
        {"settingView", "settingView"},
    };
    for (const auto& [from, expected] : cases) {
        // Two calls in a row, so that the first screen is the previous one when the shelf comes
        // up. Both ids are then cleared, leaving just what the back button asks for.
        Framework::showScreen(from);
        Framework::showScreen("bookView");
        nav.shown.clear();
        view->update();
        engine->tap(*view->backButton());
        EXPECT_EQ(nav.shown, (std::vector<std::string>{expected})) << from;
        // A back button that led somewhere is locked. The next round can tap it again because
        // update() runs first.
        EXPECT_FALSE(view->backButton()->touchable());
    }
}

using BookShelfOnline = unitstest::WithService<BookShelf>;

TEST_F(BookShelfOnline, SignedInPupilSendsTheChoiceAndMovesOnBeforeTheAnswer)
{
    signIn(7);
    storeStudentId(7);
    view->update();
    engine->tap(*tile(4));
    // At once: the indicator, the local stores and the unit map.
    ASSERT_EQ(nativeCalls(), (std::vector<std::string>{"Loading:正在请求服务器"}));
    EXPECT_EQ(nav.shown.back(), "unitView");
    EXPECT_EQ((*StudentData().getSingle(7))["bookId"], 4);
    EXPECT_EQ(Statement::getInstance().bookId, 4);
    // The answer, whatever it says, only closes the indicator.
    ASSERT_TRUE(waitFor([] { return nativeCalls().size() == 2; }));
    EXPECT_EQ(nativeCalls()[1], "LoadingClose");
    EXPECT_EQ((*StudentData().getSingle(7))["bookId"], 4);
    // The service records other methods as well, so the calls are filtered by name; exactly one
    // must carry the choice.
    std::vector<kp::Value> sets;
    for (const auto& c : service->calls())
        if (c.value("method", std::string()) == "Student.set_bookid")
            sets.push_back(c["argument"]);
    ASSERT_EQ(sets.size(), 1u);
    // An absent field reads as 0 and fails the comparison, and the whole argument is then printed.
    EXPECT_EQ(sets[0].value("id", 0), 7) << sets[0].dump();
    EXPECT_EQ(sets[0].value("curriculumId", 0), 1) << sets[0].dump();
    EXPECT_EQ(sets[0].value("bookId", 0), 4) << sets[0].dump();
}

} // namespace
