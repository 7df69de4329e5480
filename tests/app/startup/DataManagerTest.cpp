// DataManager: the show-icon setting, the sounds copied once, the catalogue refresh.
#include "StoreFixture.h"

#include "app/data/BookData.h"
#include "app/data/StudentData.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/DataManager.h"

#include <QFileInfo>

using kp::Value;

namespace {

class DataManagerTest : public StoreFixture {
protected:
    void TearDown() override
    {
        // DataManager is reset before the base takes its own set-up down, the reverse of the order
        // in which they were built.
        DataManager::reset();
        StoreFixture::TearDown();
    }
    // Opens the same store DataManager uses, so a test can plant a stored time beforehand or read
    // what a refresh wrote.
    std::shared_ptr<kp::KeyValueStore> brenlow() const { return kp::KeyValueStore::open(DataManager::STORE); }

    // A good answer with two books and one unit, of which tests change single fields. The units
    // come as an object with the key "0" instead of an array, a form the refresh has to take as a
    // list too.
    static Value answer(long long time)
    {
        return {{"err_no", "0"},
            {"results",
                {{"time", time},
                    {"books",
                        Value::array({{{"id", 21}, {"curriculumId", 1}, {"gradeId", 2}, {"name", "新书甲"},
                                          {"photo", "new-21.png"}, {"createTime", 1800000000}, {"syncTime", 1800000001},
                                          {"sequence", 4}},
                            // a number left out is written as 0
                            {{"id", 22}, {"curriculumId", 2}, {"name", "新书乙"}, {"photo", "new-22.png"}}})},
                    {"units", Value::object({{"0", {{"id", 2101}, {"bookId", 21}, {"name", "Unit 1"}, {"page", "P1"}}}})}}}};
    }
    // Sorted by id so that two readings can be compared as a whole. The answer's photo is found in
    // the img column.
    Value books() const { return query("SELECT id, curriculumId, gradeId, name, img, sequence FROM book ORDER BY id"); }
};

TEST_F(DataManagerTest, ShowIconIsFalseAtFirstStartAndMirroredIntoTheAppState)
{
    EXPECT_FALSE(brenlow()->has(DataManager::IS_SHOW_ICON));
    // Set to true first, so that the false below shows that the getter writes the app state and
    // does not just leave it alone.
    Statement::getInstance().isShowIcon = true;
    EXPECT_FALSE(DataManager::getIsShowIcon());
    EXPECT_FALSE(Statement::getInstance().isShowIcon);
    // Reading the setting has also stored it: the key was absent above and now holds false.
    EXPECT_EQ(brenlow()->get(DataManager::IS_SHOW_ICON), false);

    DataManager::setIsShowIcon(true);
    EXPECT_TRUE(Statement::getInstance().isShowIcon);
    kp::KeyValueStore::forgetAll(); // as after a restart: only what was flushed stays
    // Cleared by hand, so the true that follows can only come from the store.
    Statement::getInstance().isShowIcon = false;
    EXPECT_TRUE(DataManager::getIsShowIcon());
    EXPECT_TRUE(Statement::getInstance().isShowIcon);
}

TEST_F(DataManagerTest, SoundsAreCopiedOnceAndNeverReplaced)
{
    DataManager::copySounds();
    for (const std::string& sound : DataManager::sounds()) {
        QFileInfo copy(store.filePath(QString::fromStdString(sound)));
        ASSERT_TRUE(copy.isFile()) << sound;
        EXPECT_EQ(copy.size(), QFileInfo(QString(KELTURA_APP_DIR) + "/" + QString::fromStdString(sound)).size());
    }
    // A launch that finds the files copies nothing, even over a changed one.
    QFile changed(store.filePath("asset/good.mp3"));
    // Opening with WriteOnly empties the file, so it holds just the four bytes of "mine"; a size
    // of 4 after the second copy proves it was not replaced.
    ASSERT_TRUE(changed.open(QIODevice::WriteOnly));
    changed.write("mine");
    changed.close();
    // One file changed and another missing in the same run show that the choice is made file by
    // file.
    ASSERT_TRUE(QFile::remove(store.filePath("asset/excellent.mp3")));
    DataManager::copySounds();
    EXPECT_EQ(QFileInfo(store.filePath("asset/good.mp3")).size(), 4);
    EXPECT_TRUE(QFileInfo(store.filePath("asset/excellent.mp3")).isFile()) << "a missing one is copied again";
}

TEST_F(DataManagerTest, AnswersThatNameNoNewerCatalogueRefreshNothing)
{
    brenlow()->set(DataManager::TIME, 1800000000);
    // The shelf is cut down to differ from both the answer's books and the shipped ones, so a
    // refresh from either source would show.
    exec("DELETE FROM book WHERE id > 1");
    const Value before = books();
    DataManager::init();
    // An equal time, one second less, zero, an error code and no answer at all. The equal time
    // matters most: only a strictly greater one counts as newer.
    for (const Value& a : {answer(1800000000), answer(1799999999), answer(0), Value{{"err_no", "1"}}, Value()}) {
        // A new listener in each round, so the count of one belongs to this answer alone.
        Heard ready(ServiceEvent::DATA_READY);
        Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::CHECK_VERSION_DONE, a));
        EXPECT_EQ(ready.events.size(), 1u) << a.dump();
        EXPECT_EQ(books(), before) << a.dump();
        EXPECT_EQ(brenlow()->get(DataManager::TIME), 1800000000);
    }
}

TEST_F(DataManagerTest, ANewerCatalogueLeavesExactlyTheAnswersBooksAndUnits)
{
    // The pupil's copy had an older layout and a book the answer no longer has.
    exec("ALTER TABLE book ADD COLUMN oldColumn TEXT");
    // The student has book 3, which the answer does not list, so the refresh takes the book away
    // from under the row.
    exec("INSERT INTO student (id, bookId, curriculumId) VALUES (5, 3, 1)");
    exec("INSERT INTO course_log (courseId, studentId, score) VALUES (11, 5, 70)");
    DataManager::init();
    Heard ready(ServiceEvent::DATA_READY);
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::CHECK_VERSION_DONE, answer(1800000000)));

    ASSERT_EQ(ready.events.size(), 1u);
    EXPECT_EQ(books(), Value::parse(R"([
        {"id":21,"curriculumId":1,"gradeId":2,"name":"新书甲","img":"new-21.png","sequence":4},
        {"id":22,"curriculumId":2,"gradeId":0,"name":"新书乙","img":"new-22.png","sequence":0}])"));
    EXPECT_EQ(query("SELECT id, bookId, name, page FROM unit"),
        Value::parse(R"([{"id":2101,"bookId":21,"name":"Unit 1","page":"P1"}])"));
    EXPECT_TRUE(query("SELECT name FROM pragma_table_info('book') WHERE name = 'oldColumn'").empty())
        << "the copy has the shipped table's columns";
    EXPECT_EQ(brenlow()->get(DataManager::TIME), 1800000000);
    // The learning logs and the student table are untouched; the student's book is gone.
    EXPECT_EQ(query("SELECT score FROM course_log"), Value::parse(R"([{"score":70}])"));
    Statement::getInstance().studentId = 5;
    // The student must still be found without a matching book: bookName is null, while the
    // curriculum's name is still there.
    auto student = StudentData().getSingle(5);
    ASSERT_TRUE(student);
    EXPECT_TRUE((*student)["bookName"].is_null());
    EXPECT_EQ((*student)["curriculumName"], "青禾版");
}

TEST_F(DataManagerTest, ANewerTimeWithoutBooksLeavesTheShippedCatalogue)
{
    // Both tables are emptied first, so the six books and the units counted below can only have
    // come from the shipped database.
    exec("DELETE FROM book; DELETE FROM unit");
    Value a = {{"err_no", "0"}, {"results", {{"time", "1800000000"}}}}; // a time as text counts too
    // Called directly, without init() and the bus, so this covers the refresh alone and not the
    // event that normally starts it.
    DataManager::refresh(a);
    EXPECT_EQ(query("SELECT count(*) AS n FROM book")[0]["n"], 6);
    EXPECT_GT(query("SELECT count(*) AS n FROM unit")[0]["n"].get<int>(), 0);
    EXPECT_EQ(brenlow()->get(DataManager::TIME), 1800000000);
}

// A refresh that fails half-way (the second book repeats the first's id) leaves
// the tables and the stored time as they were and still lets start-up go on.
TEST_F(DataManagerTest, AFailedRefreshChangesNothingAndStillEndsWithDataReady)
{
    exec("DELETE FROM book WHERE id > 2");
    const Value before = books();
    const Value units = query("SELECT * FROM unit ORDER BY id");
    Value a = answer(1800000000);
    // The first book can be written before the second one fails, so the comparisons below also
    // cover undoing work already done.
    a["results"]["books"][1]["id"] = 21;
    Heard ready(ServiceEvent::DATA_READY);
    DataManager::refresh(a);
    EXPECT_EQ(ready.events.size(), 1u);
    EXPECT_EQ(books(), before);
    EXPECT_EQ(query("SELECT * FROM unit ORDER BY id"), units);
    // With no time stored, the same answer still counts as newer at the next start.
    EXPECT_FALSE(brenlow()->has(DataManager::TIME));
    EXPECT_TRUE(kp::Log::contains("catalogue refresh failed"));
}

// A list that is not a list (null, a number, a text) is a broken answer, not an
// empty catalogue: the shelf keeps its books and start-up goes on.
TEST_F(DataManagerTest, ABrokenListChangesNothingAndStillEndsWithDataReady)
{
    exec("DELETE FROM book WHERE id > 2");
    const Value before = books();
    const Value units = query("SELECT * FROM unit ORDER BY id");
    DataManager::init();
    // Two fields and three broken values make six rounds. The other list stays good each time, so
    // with broken units the valid books must not be written either.
    for (const char* field : {"books", "units"})
        for (const Value& broken : {Value(), Value(5), Value("[]")}) {
            SCOPED_TRACE(std::string(field) + " " + broken.dump());
            kp::Log::startCapture();
            Value a = answer(1800000000);
            a["results"][field] = broken;
            Heard ready(ServiceEvent::DATA_READY);
            Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::CHECK_VERSION_DONE, a));
            EXPECT_EQ(ready.events.size(), 1u);
            EXPECT_EQ(books(), before);
            EXPECT_EQ(query("SELECT * FROM unit ORDER BY id"), units);
            EXPECT_FALSE(brenlow()->has(DataManager::TIME)) << "the next start asks again";
            EXPECT_TRUE(kp::Log::contains(std::string("catalogue answer without a list of ") + field));
        }
}

class MissingShippedDb : public DataManagerTest {
protected:
    // An empty folder stands in for the application folder, so there is no shipped database to
    // take the tables from.
    std::string appDir() const override { return empty.path().toStdString(); }
    QTemporaryDir empty;
};

TEST_F(MissingShippedDb, TheRefreshEndsWithDataReadyAndTheTablesStay)
{
    const Value before = books();
    Heard ready(ServiceEvent::DATA_READY);
    // The answer itself is complete and newer, so the missing database is the only reason for the
    // tables and the time to stay as they were.
    DataManager::refresh(answer(1800000000));
    EXPECT_EQ(ready.events.size(), 1u);
    EXPECT_EQ(books(), before);
    EXPECT_FALSE(brenlow()->has(DataManager::TIME));
}

} // namespace
