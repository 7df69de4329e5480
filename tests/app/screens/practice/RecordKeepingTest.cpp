// The controller's record keeping on a fresh copy of the shipped database:
// the saved recording, the pupil's change time, and every learning-log write.
#include "PracticeFixture.h"

#include "app/event/SynchronizeEvent.h"
#include "app/mobile/component/common/MultipurposePopup.h"

namespace {

// These tests call the controller directly, with no screen built, and then read the files, popups,
// events and table rows it leaves behind. Each test gets its own model and controller.
class RecordKeeping : public practicetest::PracticeFixture {
protected:
    // The base set-up runs first, so the model and the controller are created on top of what it
    // prepares.
    void SetUp() override
    {
        PracticeFixture::SetUp();
        model = std::make_shared<SentenceModel>();
        c = std::make_shared<SentenceController>(model);
    }
    // Gives the pupil's single row for a course. The result is null when nothing was written,
    // which the tests use as proof that a call made no write.
    kp::Value courseLog(int course = COURSE)
    {
        return row("SELECT * FROM course_log WHERE studentId = ? AND courseId = ?", {STUDENT, course});
    }
    // Ordering by createTime makes index 0 the oldest day and index 1 the day after it. A later
    // write on the same day moves that row's createTime, so the order follows the last write.
    kp::Value dayLogs(int course = COURSE)
    {
        return rows("SELECT * FROM course_log_day WHERE studentId = ? AND courseId = ? ORDER BY createTime", {STUDENT, course});
    }
    // Looks up by pupil and sentence only, so the stored courseId has to be checked on its own.
    kp::Value sentenceLog(int sentence)
    {
        return row("SELECT * FROM sentence_log WHERE studentId = ? AND sentenceId = ?", {STUDENT, sentence});
    }
    // Fills the file with one repeated character and no WAV header, so only the size can decide
    // whether it counts as sound. The file is closed on return, so its bytes are on disk before
    // saveAudio copies it. A failed ASSERT here leaves this helper only, not the calling test.
    void writeTemporary(qint64 bytes, char fill = 'a')
    {
        const QString path = QString::fromStdString(SentenceController::temporaryRecordingPath());
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, fill));
    }
    // A file that cannot be opened reads as empty, so comparing the result with non-empty bytes
    // also proves that the file exists.
    static QByteArray readAll(const std::string& path)
    {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::string c1, c2;
    std::shared_ptr<SentenceModel> model;
    std::shared_ptr<SentenceController> c;
};

} // namespace

TEST_F(RecordKeeping, SavesTheRecordingOnlyWhenItHoldsSound)
{
    const std::string saved = Framework::storeDir + "/record/1-1-101-10101-1010102.wav";
    EXPECT_EQ(SentenceController::recordingPath(1, 1, 101, 10101, 1010102), saved);
    EXPECT_EQ(SentenceController::temporaryRecordingPath(), kp::Folders::documentsDir() + "/Orvanta/temp/__tmp.wav");

    // A plain WAV header takes 44 bytes, so 44 is the largest size without sound and 46 adds a
    // single 16-bit sample. The cases sit on both sides of that limit.
    struct Case {
        const char* name;
        qint64 bytes; // -1: no file
        bool saved;
    };
    for (const Case& k : {Case{"no file", -1, false}, Case{"a header only", 44, false}, Case{"one sample", 46, true}}) {
        SCOPED_TRACE(k.name);
        // Both files go before each case, so neither a temporary file nor a saved copy from an
        // earlier round can decide the result.
        QFile::remove(QString::fromStdString(SentenceController::temporaryRecordingPath()));
        QFile::remove(QString::fromStdString(saved));
        if (k.bytes >= 0)
            writeTemporary(k.bytes);
        // Popups from earlier cases stay open, so the check compares with the count before the
        // call: a failed save adds exactly one, a successful save none.
        const std::size_t before = popups().size();
        // The flag starts at the value expected afterwards, so the loop shows that a save does not
        // raise it. The change from false to true is covered by the iOS part below.
        UiManager::isShowMicrophonePop = !k.saved;
        c->saveAudio(1, 1, 101, 10101, 1010102);
        EXPECT_EQ(UiManager::isShowMicrophonePop, !k.saved);
        EXPECT_EQ(QFileInfo::exists(QString::fromStdString(saved)), k.saved);
        EXPECT_EQ(popups().size(), before + (k.saved ? 0 : 1));
        if (!k.saved) {
            auto* tip = top<MultipurposePopup>();
            ASSERT_TRUE(tip);
            EXPECT_NE(tip->contentText()->text().find("请检查是否有安全软件关闭了"), std::string::npos) << "Android's tip";
        }
    }
    // A second attempt replaces the first; the temporary file stays.
    writeTemporary(1000, 'b');
    c->saveAudio(1, 1, 101, 10101, 1010102);
    EXPECT_EQ(readAll(saved), QByteArray(1000, 'b'));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(SentenceController::temporaryRecordingPath())));

    // iOS: the documents folder's own file and the iOS tip.
    Framework::isIOS = true;
    // The platform is chosen by two flags, so both have to change. Nothing was written at the iOS
    // path, so the next save fails although the Android temporary file still holds 1000 bytes.
    Framework::isAndroid = false;
    EXPECT_EQ(SentenceController::temporaryRecordingPath(), kp::Folders::documentsDir() + "/__tmp.wav");
    c->saveAudio(1, 1, 101, 10101, 1010102);
    EXPECT_TRUE(UiManager::isShowMicrophonePop);
    EXPECT_NE(top<MultipurposePopup>()->contentText()->text().find("手机设置>隐私>麦克风"), std::string::npos);
    EXPECT_EQ(readAll(saved), QByteArray(1000, 'b')) << "the earlier recording stays";
}

TEST_F(RecordKeeping, StudentChangeTimeLightsTheSyncMark)
{
    std::vector<std::string> marks;
    // The listener appends to a local vector by reference and records the event types in the order
    // they arrive, so the final comparison checks both the number of marks and their order.
    for (const char* t : {SynchronizeEvent::NEED, SynchronizeEvent::DONT_NEED})
        Messager::getInstance().addEventListener(t, [&marks](AppEvent& e) { marks.push_back(e.type); });
    c->updateStudentStatement();
    EXPECT_EQ(Statement::getInstance().localTime, int(NOW));
    // The username is read along with the time to show that the update changes its own column and
    // leaves the rest of the pupil's row alone.
    EXPECT_EQ(row("SELECT localTime, username FROM student WHERE id = 7"), (kp::Value{{"localTime", int(NOW)}, {"username", "pupil"}}));
    // The clock has not moved, so the second call stores the same localTime again. It now equals
    // syncTime, and the mark changes from "need" to "dontNeed".
    Statement::getInstance().syncTime = int(NOW);
    c->updateStudentStatement();
    EXPECT_EQ(marks, (std::vector<std::string>{"need", "dontNeed"}));
}

TEST_F(RecordKeeping, SentenceRowsCountListensAndKeepTheNewestScore)
{
    c->updateSentenceLog(COURSE, 1010101, 1);
    c->updateSentenceLog(COURSE, 1010101, 1);
    // The value -1 in the listen place means that this call is no listen. Two listens and two
    // recordings therefore end as listen 2 and record 2, not as a mixed count.
    c->updateSentenceLog(COURSE, 1010101, -1, 1, 80);
    // Moving the clock by five seconds lets the createTime check tell the last write from the
    // first.
    TimeUtil::setNow(NOW + 5);
    c->updateSentenceLog(COURSE, 1010101, -1, 1, 45);
    const kp::Value r = sentenceLog(1010101);
    EXPECT_EQ(r["listen"], 2);
    EXPECT_EQ(r["record"], 2);
    EXPECT_EQ(r["score"], 45) << "the newest attempt's score";
    EXPECT_EQ(r["courseId"], COURSE);
    EXPECT_EQ(r["createTime"], int(NOW) + 5);
    EXPECT_EQ(r["syncTime"], 0);
    // Five calls for one sentence leave a single row: the first inserts it and the later ones
    // update it.
    EXPECT_EQ(rows("SELECT * FROM sentence_log").size(), 1u);

    // A recording first: the listen count keeps the table's default.
    c->updateSentenceLog(COURSE, 1010102, -1, 1, 70);
    EXPECT_EQ(sentenceLog(1010102)["listen"], 0);
}

// A pass over the course is complete only when every sentence has been heard, so the course count
// is the smallest of the sentence counts.
TEST_F(RecordKeeping, CourseCountsAreCompletePasses)
{
    struct Case {
        std::vector<int> listens;
        int written; // 0: no write
    };
    // The pairs mix one and two digits, so a comparison as text would pick 10 both times instead
    // of 9 and 2. A zero or an empty list means no complete pass, and then neither table is
    // written.
    for (const Case& k : {Case{{10, 9}, 9}, Case{{2, 10}, 2}, Case{{3, 0, 4}, 0}, Case{{}, 0}}) {
        // Both tables are emptied for each case, so a missing row means that this case wrote
        // nothing.
        exec("DELETE FROM course_log");
        exec("DELETE FROM course_log_day");
        c->updateCourseLog(1, 1, 101, COURSE, k.listens);
        c->updateCourseLogDay(1, 1, 101, COURSE, "Lesson 1", "P2", k.listens);
        if (k.written) {
            EXPECT_EQ(courseLog()["listen"], k.written);
            EXPECT_EQ(courseLog()["unitId"], 101);
            ASSERT_EQ(dayLogs().size(), 1u);
            EXPECT_EQ(dayLogs()[0]["listen"], k.written);
            EXPECT_EQ(dayLogs()[0]["courseName"], "Lesson 1");
            EXPECT_EQ(dayLogs()[0]["coursePage"], "P2");
        } else {
            EXPECT_TRUE(courseLog().is_null());
            EXPECT_TRUE(dayLogs().empty());
        }
    }
    // A play-all adds one pass to what is stored, also on today's row.
    exec("DELETE FROM course_log");
    exec("DELETE FROM course_log_day");
    c->updatePlayAllCourseLog(1, 1, 101, COURSE, std::vector<int>{1});
    c->updatePlayAllCourseLogDay(1, 1, 101, COURSE, "Lesson 1", "P2", std::vector<int>{1});
    EXPECT_EQ(courseLog()["listen"], 1);
    c->updatePlayAllCourseLog(1, 1, 101, COURSE, std::vector<int>{1});
    c->updatePlayAllCourseLogDay(1, 1, 101, COURSE, "Lesson 1", "P2", std::vector<int>{1});
    EXPECT_EQ(courseLog()["listen"], 2);
    EXPECT_EQ(dayLogs()[0]["listen"], 2);
    // A single listen afterwards writes the screen's own count back.
    c->updateCourseLog(1, 1, 101, COURSE, std::vector<int>{1, 1, 2, 1, 1});
    EXPECT_EQ(courseLog()["listen"], 1);
}

TEST_F(RecordKeeping, ProgressIsTheShareOfSentencesWithARow)
{
    // Course 10101 has five sentences.
    struct Case {
        int rows;
        int progress;
    };
    // With five sentences each row is worth 20 percent, so three rows give 60. With no rows the
    // course row is still written, with progress 0.
    for (const Case& k : {Case{0, 0}, Case{1, 20}, Case{3, 60}, Case{5, 100}}) {
        // Only the sentence rows are cleared. The course row survives all four cases, which lets
        // the check after the loop show that it is updated and not inserted again.
        exec("DELETE FROM sentence_log");
        for (int i = 0; i < k.rows; ++i)
            c->updateSentenceLog(COURSE, 1010101 + i, 1);
        c->updateCourseLogProgress(1, 1, 101, COURSE);
        EXPECT_EQ(courseLog()["progress"], k.progress) << k.rows << " rows";
    }
    EXPECT_EQ(rows("SELECT * FROM course_log").size(), 1u) << "one row, updated";
    // A course without a sentence file has no progress.
    c->updateSentenceLog(999, 99901, 1);
    // One sentence row stands against a total of zero sentences here, so a plain division would
    // fail. The result has to be 0.
    c->updateCourseLogProgress(1, 1, 101, 999);
    EXPECT_EQ(courseLog(999)["progress"], 0);
}

TEST_F(RecordKeeping, FinishedCourseScoresProgressAndUnit)
{
    // isFinished and getCourseScore take no course argument, so the current course must be set in
    // Statement before they are called.
    Statement::getInstance().courseId = COURSE;
    EXPECT_FALSE(c->isFinished(5));
    EXPECT_TRUE(c->isFinished(0)) << "none recorded of none";
    for (int i = 0; i < 5; ++i)
        c->updateSentenceLog(COURSE, 1010101 + i, -1, 1, 70);
    // The number of recorded sentences must equal the argument exactly. With five recorded, 5 is
    // finished, while both 6 and 0 are not.
    EXPECT_TRUE(c->isFinished(5));
    EXPECT_FALSE(c->isFinished(6));
    EXPECT_FALSE(c->isFinished(0)) << "five recorded are not none";

    const std::vector<int> records = {1, 2, 1, 1, 3};
    c->updateCourseLogProgress(1, 1, 101, COURSE);
    // The nullopt stands for the listen counts: this write is about recordings only. The least of
    // 1, 2, 1, 1, 3 gives record 1.
    c->updateCourseLog(1, 1, 101, COURSE, std::nullopt, records, 72);
    c->updateCourseLogDay(1, 1, 101, COURSE, "Lesson 1", "P2", std::nullopt, records, 72);
    c->updateCourseLogScore(COURSE, 72);
    c->updateCourseLogDayScore(COURSE, 72);
    kp::Value log = courseLog();
    EXPECT_EQ(log["record"], 1);
    EXPECT_EQ(log["progress"], 100);
    EXPECT_EQ(log["score"], 72);
    EXPECT_EQ(log["bestScore"], 72);
    EXPECT_EQ(c->getCourseScore(), 72);

    // A lower course score later the same day: newest score, best kept, day keeps its best.
    TimeUtil::setNow(NOW + 60);
    c->updateCourseLog(1, 1, 101, COURSE, std::nullopt, records, 50);
    c->updateCourseLogDay(1, 1, 101, COURSE, "Lesson 1", "P2", std::nullopt, records, 50);
    c->updateCourseLogScore(COURSE, 50);
    c->updateCourseLogDayScore(COURSE, 50);
    log = courseLog();
    EXPECT_EQ(log["score"], 50);
    EXPECT_EQ(log["bestScore"], 72);
    ASSERT_EQ(dayLogs().size(), 1u);
    EXPECT_EQ(dayLogs()[0]["score"], 72);
    EXPECT_EQ(dayLogs()[0]["createTime"], int(NOW) + 60);

    // The next day starts its own row with that day's first score.
    TimeUtil::setNow(NOW + 24 * 3600);
    c->updateCourseLogDay(1, 1, 101, COURSE, "Lesson 1", "P2", std::nullopt, records, 40);
    c->updateCourseLogDayScore(COURSE, 40);
    ASSERT_EQ(dayLogs().size(), 2u);
    EXPECT_EQ(dayLogs()[1]["score"], 40);
    EXPECT_EQ(dayLogs()[1]["record"], 1);

    // Unit: three courses in map.xml; mean progress over all, mean score over recorded ones.
    c->updateCourseLog(1, 1, 101, 10102, std::nullopt, std::vector<int>{1, 1}, 90);
    c->updateUnitLog(1, 1, 101, records);
    const kp::Value unit = row("SELECT * FROM unit_log WHERE studentId = 7 AND unitId = 101");
    EXPECT_EQ(unit["progress"], (100 + 100) / 3);
    EXPECT_EQ(unit["score"], (50 + 90) / 2);
    EXPECT_EQ(unit["bookId"], 1);
    // Not every sentence recorded: no unit write.
    exec("DELETE FROM unit_log");
    // The zero stands for a sentence never recorded. The table was emptied just before, so an
    // empty result proves that the call wrote nothing.
    c->updateUnitLog(1, 1, 101, {1, 0, 2});
    EXPECT_TRUE(rows("SELECT * FROM unit_log").empty());
}

TEST_F(RecordKeeping, RecordSharesOnlyRise)
{
    // The row starts at 80 without any sentence rows, so the rise to 100 can only come from the
    // record list passed in.
    exec("INSERT INTO course_log (curriculumId, bookId, unitId, courseId, studentId, progress) VALUES (1, 1, 101, 10101, 7, 80)");
    c->updateCourseLog(1, 1, 101, COURSE, std::nullopt, std::vector<int>{1, 1}, 60);
    EXPECT_EQ(courseLog()["progress"], 100);
    exec("UPDATE course_log SET progress = 80");
    c->updateCourseLog(1, 1, 101, COURSE, std::nullopt, std::vector<int>{1, 0, 1}, 60);
    EXPECT_EQ(courseLog()["progress"], 80) << "a zero count writes nothing";
    // Logs of another pupil are never touched.
    exec("INSERT INTO course_log (courseId, studentId, listen) VALUES (10101, 8, 5)");
    c->updatePlayAllCourseLog(1, 1, 101, COURSE, std::vector<int>{1});
    EXPECT_EQ(row("SELECT listen FROM course_log WHERE studentId = 8")["listen"], 5);
}
