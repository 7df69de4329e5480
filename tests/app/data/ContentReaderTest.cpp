/*
 * Writes small XML content files into a unit's folder, adds log rows to the test database and
 * checks the lists that the two readers build from both. The file decides which entries appear and
 * in what order, while the log rows supply the counters and scores. Files that are missing or
 * can't be parsed lead to an empty list and a log line instead of an error for the caller.
 */
#include "TestDb.h"

#include "app/data/CourseData.h"
#include "app/data/CourseLogData.h"
#include "app/data/SentenceData.h"
#include "app/data/SentenceLogData.h"
#include "platform/runtime/Log.h"

namespace {

// Fixture for curriculum 2, book 17, unit 5; the readers must be called with these same ids to
// find the files written here.
class ContentReaderTest : public TestDb {
protected:
    void SetUp() override
    {
        TestDb::SetUp();
        folder = ContentFolder::unitFolder(2, 17, 5);
    }
    // Creates the folder on first use, so a test that has not called this yet has no folder at
    // all. An existing file is replaced. A failed open ends just this helper, not the calling
    // test, though the test is still marked as failed.
    void write(const std::string& name, const std::string& text)
    {
        QDir().mkpath(QString::fromStdString(folder));
        QFile f(QString::fromStdString(folder + "/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }
    // The four counters are consecutive numbers, so a progress of 40 gives 40, 41, 42, 43 and a
    // swapped column shows up in the dump.
    void courseLog(int courseId, int student, int progress)
    {
        CourseLog c;
        c.unitId = 5;
        c.courseId = courseId;
        c.studentId = student;
        c.progress = progress;
        c.listen = progress + 1;
        c.record = progress + 2;
        c.score = progress + 3;
        CourseLogData().add(c);
    }
    std::string folder;
};

TEST_F(ContentReaderTest, UnitFolderFollowsTheIds)
{
    EXPECT_EQ(folder, dir.path().toStdString() + "/resource/curriculum_2_book_17_unit_5");
}

TEST_F(ContentReaderTest, CourseListIsTheItemsMergedWithTheStudentsCourseLogs)
{
    // Only item elements directly below the root count: the note and the nested item yield no
    // entry.
    write("map.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<map>
  <item id="5" file="f5" name="第一课 Hello" page="P1" cover="c5" mp3="all.mp3"/>
  <note id="6" name="not a course"/>
  <item id="05" name="leading zero"><item id="7" name="nested, ignored"/></item>
</map>)");
    courseLog(5, OTHER, 90); // another pupil's row of the same course comes first
    courseLog(5, STUDENT, 40);
    courseLog(5, STUDENT, 10); // only the first matching row counts
    kp::Value list = CourseData().getCourseList(2, 17, 5);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].dump(), R"({"id":"5","file":"f5","name":"第一课 Hello","page":"P1","cover":"c5",)"
                              R"("progress":40,"listen":41,"record":42,"score":43})");
    // The id is matched as text, not as a number: "05" gets no values from the log of course 5.
    // Attributes the item lacks become empty texts, and counters without a log become 0.
    EXPECT_EQ(list[1].dump(), R"({"id":"05","file":"","name":"leading zero","page":"","cover":"",)"
                              R"("progress":0,"listen":0,"record":0,"score":0})");

    // Read again at each call: a new log value shows at once.
    CourseLog c;
    c.courseId = 5;
    c.progress = 100;
    CourseLogData().update(c);
    EXPECT_EQ(CourseData().getCourseList(2, 17, 5)[0]["progress"], 100);
}

TEST_F(ContentReaderTest, SentenceListIsTheItemsMergedWithTheStudentsSentenceLogs)
{
    // The display text holds escaped markup, which the reader must hand over decoded, as real
    // tags.
    write("12.xml", R"(<course>
  <item id="100" display="&lt;b&gt;I am&lt;/b&gt; fine." record="I am fine|I'm fine" mp3="100.mp3" img="i.png"/>
  <item id="101" display="Thanks."/>
</course>)");
    // Both pupils log the same sentence, the other one first. Listen count and score carry the
    // student id, so 7 and 67 (60 + 7) in the result prove whose row was merged.
    for (int student : {OTHER, STUDENT}) {
        SentenceLog s;
        s.courseId = 12;
        s.sentenceId = 100;
        s.studentId = student;
        s.listen = student;
        s.record = 2;
        s.score = 60 + student;
        SentenceLogData().add(s);
    }
    SentenceLog elsewhere; // the log of sentence 101 in another course is not in this course's rows
    elsewhere.courseId = 13;
    elsewhere.sentenceId = 101;
    elsewhere.studentId = STUDENT;
    elsewhere.listen = 9;
    SentenceLogData().add(elsewhere);

    kp::Value list = SentenceData().getList(2, 17, 5, 12);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].dump(), R"({"id":"100","img":"i.png","display":"<b>I am</b> fine.",)"
                              R"("record":"I am fine|I'm fine","mp3":"100.mp3",)"
                              R"("listenTimes":7,"recordTimes":2,"score":67})");
    EXPECT_EQ(list[1]["listenTimes"], 0);
    EXPECT_EQ(list[1]["record"], "");
}

TEST_F(ContentReaderTest, MissingEmptyOrBrokenFilesGiveAnEmptyListAndALogLine)
{
    // Capturing starts before the first read so that the log line for the missing folder is
    // counted too.
    kp::Log::startCapture();
    EXPECT_TRUE(CourseData().getCourseList(2, 17, 5).empty()); // no folder at all
    write("map.xml", "");
    EXPECT_TRUE(CourseData().getCourseList(2, 17, 5).empty());
    write("12.xml", "<course><item id='1'></course>");
    EXPECT_TRUE(SentenceData().getList(2, 17, 5, 12).empty());
    // Well-formed XML without items is a valid empty list, so it must not add a log line.
    write("13.xml", "<course/>");
    EXPECT_TRUE(SentenceData().getList(2, 17, 5, 13).empty());
    auto lines = kp::Log::captured();
    kp::Log::stopCapture();
    int unreadable = 0;
    for (const auto& l : lines)
        unreadable += l.find("content file unreadable") != std::string::npos;
    // One line each for the missing file, the empty file and the file with mismatched tags.
    EXPECT_EQ(unreadable, 3);
}

} // namespace
