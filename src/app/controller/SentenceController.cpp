/*
 * Stores a pupil's practice: the recording as a file, and the listens, records and scores as log
 * rows at sentence, course, day and unit level. The levels build on one another, because course
 * progress is counted from sentence logs and the unit log is averaged from course logs, so the
 * lower level has to be written first. Most writers look up the existing row and then update or
 * add. The pupil and often the current course come from the shared Statement, and
 * updateStudentStatement marks the local data as changed and announces whether a synchronisation
 * is needed.
 */
#include "app/controller/SentenceController.h"

#include "app/data/CourseData.h"
#include "app/data/CourseLogData.h"
#include "app/data/CourseLogDayData.h"
#include "app/data/SentenceData.h"
#include "app/data/SentenceLogData.h"
#include "app/data/StudentData.h"
#include "app/data/UnitLogData.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/model/SentenceModel.h"
#include "app/model/Statement.h"
#include "app/util/DataUtil.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr qint64 WAV_HEADER_BYTES = 44;

// A missing row or field reads as 0, so callers can add to or compare with a stored value without
// testing for a first write.
int num(const kp::Value& row, const char* field)
{
    return row.is_object() && row.contains(field) ? DataUtil::toInt(row[field]) : 0;
}

int num(const std::optional<kp::Value>& row, const char* field) { return row ? num(*row, field) : 0; }

int rowCount(const kp::Value& rows) { return rows.is_array() ? static_cast<int>(rows.size()) : 0; }

int studentId() { return Statement::getInstance().studentId; }

// Whole part of part / whole x 100, in that order; 0 without a whole.
int percent(int part, int whole) { return whole > 0 ? static_cast<int>(double(part) / whole * 100) : 0; }

// The fields every course and day write sets.
template <class Log> void stamp(Log& log, int curriculumId, int bookId, int unitId, int courseId)
{
    log.curriculumId = curriculumId;
    log.bookId = bookId;
    log.unitId = unitId;
    log.courseId = courseId;
    log.studentId = studentId();
    log.createTime = getTimestamp();
}

// Tells the caller which of the two counts was put into the log; with neither set, there is
// nothing to write.
struct Passes {
    bool listen = false;
    bool record = false;
};

// The complete passes through the course: the least count of listens or of
// records, written only when above 0; a play-all adds its pass to what is stored.
template <class Log>
Passes countPasses(Log& log, const std::optional<kp::Value>& row, const SentenceController::Counts& listens,
                   const SentenceController::Counts& records, bool addPass)
{
    // With listens of 3, 1 and 2 the least is 1, so one complete pass counts. If 4 is stored, a
    // play-all writes 4 + 1 = 5, while an ordinary update writes 1.
    Passes out;
    if (listens) {
        const int passes = SentenceController::least(*listens);
        if (passes > 0) {
            const int stored = num(row, "listen");
            log.listen = addPass && row && stored != 0 ? stored + passes : passes;
            out.listen = true;
        }
    }
    if (records) {
        const int passes = SentenceController::least(*records);
        if (passes > 0) {
            // Records are not added to the stored count, not even for a play-all.
            log.record = passes;
            out.record = true;
        }
    }
    return out;
}

} // namespace

SentenceController::SentenceController(std::shared_ptr<ModelBase> model) : SyncController(std::move(model)) {}

void SentenceController::setListCollection() { static_cast<SentenceModel&>(*model).setListCollection(); }

std::string SentenceController::temporaryRecordingPath()
{
    return kp::Folders::documentsDir() + (Framework::isIOS ? "/__tmp.wav" : "/Orvanta/temp/__tmp.wav");
}

std::string SentenceController::recordingPath(int curriculumId, int bookId, int unitId, int courseId, int sentenceId)
{
    // Ids 1, 2, 3, 4 and 5 give "/record/1-2-3-4-5.wav" under the store directory, so a sentence
    // has one recording and a new one takes the place of the old.
    return Framework::storeDir + "/record/" + std::to_string(curriculumId) + "-" + std::to_string(bookId) + "-" +
           std::to_string(unitId) + "-" + std::to_string(courseId) + "-" + std::to_string(sentenceId) + ".wav";
}

int SentenceController::least(const std::vector<int>& counts)
{
    // The empty case is needed because min_element would return end(), which must not be
    // dereferenced. The 0 also means that a course without sentences never counts as passed.
    return counts.empty() ? 0 : *std::min_element(counts.begin(), counts.end());
}

void SentenceController::saveAudio(int curriculumId, int bookId, int unitId, int courseId, int sentenceId)
{
    const QString from = QString::fromStdString(temporaryRecordingPath());
    const QFileInfo info(from);
    // A file of 44 bytes or fewer has room for the header but no sound, which is treated as a
    // microphone that gave nothing: the popup for the platform appears and the old recording
    // stays.
    if (!info.isFile() || info.size() <= WAV_HEADER_BYTES) {
        UiManager::isShowMicrophonePop = true;
        if (Framework::isIOS)
            PopupManager::showIosMicrophonePopup();
        else
            PopupManager::showAndroidMicrophonePopup();
        return;
    }
    UiManager::isShowMicrophonePop = false;
    const QString to =
        QString::fromStdString(recordingPath(curriculumId, bookId, unitId, courseId, sentenceId));
    // QFile::copy does not create missing directories, so the first recording needs this.
    QDir().mkpath(QFileInfo(to).absolutePath());
    // Copied beside the old recording first, so a failed copy leaves the old one whole.
    const QString part = to + ".part";
    // QFile::copy refuses to overwrite, so a part file left by an interrupted save would block
    // this one.
    QFile::remove(part);
    if (!QFile::copy(from, part)) {
        kp::Log::line("recording not saved: cannot copy " + from.toStdString() + " to " + part.toStdString());
        return;
    }
    // QFile::rename does not replace an existing file either, so the old recording has to go
    // first.
    QFile::remove(to);
    if (!QFile::rename(part, to)) {
        kp::Log::line("recording not saved: cannot rename " + part.toStdString() + " to " + to.toStdString());
        QFile::remove(part);
    }
}

// Stamps the present time as the last local change, in the table and in the state, and then
// compares it with the last synchronisation. With a sync time of 1000 and a local time of 1060 it
// announces NEED; only equal times give DONT_NEED.
void SentenceController::updateStudentStatement()
{
    Statement& s = Statement::getInstance();
    const int now = getTimestamp();
    Student student;
    student.id = s.studentId;
    student.localTime = now;
    StudentData().updateStudent(student);
    s.localTime = now;
    messager->dispatchEvent(
        SynchronizeEvent(s.localTime != s.syncTime ? SynchronizeEvent::NEED : SynchronizeEvent::DONT_NEED));
}

// A call records either a listen or a recording; -1 marks the one that does not apply, and listen
// wins if both are given. With 3 listens stored, a listen of 1 writes 4 and leaves the score out.
// A recording adds to its count in the same way but replaces the score with the latest one. With
// both at -1 nothing is written.
void SentenceController::updateSentenceLog(int courseId, int sentenceId, int listen, int record, int score)
{
    SentenceLogData data;
    const auto row = data.getSingle(sentenceId);
    SentenceLog log;
    log.courseId = courseId;
    log.sentenceId = sentenceId;
    log.studentId = studentId();
    log.createTime = getTimestamp();
    if (listen > -1) {
        log.listen = num(row, "listen") + listen;
    } else if (record > -1) {
        log.score = score;
        log.record = num(row, "record") + record;
    } else {
        return;
    }
    if (row)
        data.update(log);
    else
        data.add(log);
}

void SentenceController::updateCourseLogProgress(int curriculumId, int bookId, int unitId, int courseId)
{
    // Progress is the share of the course's sentences that have a log row, listened to or
    // recorded: 3 rows for 8 sentences give 37, the fraction being cut off. A course without
    // sentences gives 0.
    const int n = rowCount(SentenceData().getList(curriculumId, bookId, unitId, courseId));
    const int m = rowCount(SentenceLogData().getSentenceLogList(courseId));
    CourseLogData data;
    CourseLog log;
    stamp(log, curriculumId, bookId, unitId, courseId);
    log.progress = m > 0 ? percent(m, n) : 0;
    if (data.getCourseLog(courseId))
        data.update(log);
    else
        data.add(log);
}

void SentenceController::writeCourseLog(int curriculumId, int bookId, int unitId, int courseId,
                                        const Counts& listens, const Counts& records, int score, bool addPass)
{
    CourseLogData data;
    const auto row = data.getCourseLog(courseId);
    CourseLog log;
    stamp(log, curriculumId, bookId, unitId, courseId);
    const Passes passes = countPasses(log, row, listens, records, addPass);
    // True only if records was given and its least count is above 0, so the optional can be
    // dereferenced here.
    if (passes.record) {
        const int recorded = static_cast<int>(std::count_if(records->begin(), records->end(), [](int c) { return c > 0; }));
        const int share = percent(recorded, static_cast<int>(records->size()));
        // The larger value is kept, so a stored progress does not fall.
        log.progress = row ? std::max(num(row, "progress"), share) : share;
        log.score = score;
    }
    // Without a complete pass no row is touched, so practising part of a course leaves its log as
    // it was.
    if (!passes.listen && !passes.record)
        return;
    if (row)
        data.update(log);
    else
        data.add(log);
}

void SentenceController::updateCourseLog(int curriculumId, int bookId, int unitId, int courseId,
                                         const Counts& listens, const Counts& records, int score)
{
    writeCourseLog(curriculumId, bookId, unitId, courseId, listens, records, score, false);
}

void SentenceController::updatePlayAllCourseLog(int curriculumId, int bookId, int unitId, int courseId,
                                                const Counts& listens, const Counts& records, int score)
{
    writeCourseLog(curriculumId, bookId, unitId, courseId, listens, records, score, true);
}

// Follows writeCourseLog, but keeps the course name and page with the row and has no progress. The
// score is treated differently too: the course log takes the latest one, the day log only one that
// is at least as high as the stored score.
void SentenceController::writeCourseLogDay(int curriculumId, int bookId, int unitId, int courseId,
                                           const std::string& courseName, const std::string& coursePage,
                                           const Counts& listens, const Counts& records, int score, bool addPass)
{
    CourseLogDayData data;
    const auto row = data.getCourseLogDay(courseId);
    CourseLogDay log;
    stamp(log, curriculumId, bookId, unitId, courseId);
    log.courseName = courseName;
    log.coursePage = coursePage;
    const Passes passes = countPasses(log, row, listens, records, addPass);
    // A day keeps its best course score.
    if (passes.record && (!row || num(row, "score") <= score))
        log.score = score;
    if (!passes.listen && !passes.record)
        return;
    if (row)
        data.updateCourseLogDay(log);
    else
        data.addCourseLogDay(log);
}

void SentenceController::updateCourseLogDay(int curriculumId, int bookId, int unitId, int courseId,
                                            const std::string& courseName, const std::string& coursePage,
                                            const Counts& listens, const Counts& records, int score)
{
    writeCourseLogDay(curriculumId, bookId, unitId, courseId, courseName, coursePage, listens, records, score, false);
}

void SentenceController::updatePlayAllCourseLogDay(int curriculumId, int bookId, int unitId, int courseId,
                                                   const std::string& courseName, const std::string& coursePage,
                                                   const Counts& listens, const Counts& records, int score)
{
    writeCourseLogDay(curriculumId, bookId, unitId, courseId, courseName, coursePage, listens, records, score, true);
}

void SentenceController::updateUnitLog(int curriculumId, int bookId, int unitId, const std::vector<int>& records)
{
    // The unit log changes only when the course's sentences have all been recorded at least once.
    if (least(records) <= 0)
        return;
    // Reads the stored course logs, so the log of the course just finished must be written before
    // this call to be included.
    const kp::Value rows = CourseLogData().getCourseLogList(unitId);
    const int courses = rowCount(CourseData().getCourseList(curriculumId, bookId, unitId));
    int recorded = 0;
    long long scores = 0;
    long long progress = 0;
    if (rows.is_array())
        for (const kp::Value& row : rows) {
            recorded += num(row, "record") > 0 ? 1 : 0;
            scores += num(row, "score");
            progress += num(row, "progress");
        }
    UnitLogData data;
    UnitLog log;
    log.curriculumId = curriculumId;
    log.bookId = bookId;
    log.unitId = unitId;
    // Progress is averaged over all courses of the unit, but the score only over those with a
    // record. Take 4 courses and two logs: one recorded with progress 100 and score 80, one
    // unrecorded with progress 50 and score 0. Progress is 150 / 4 = 37, the score 80 / 1 = 80.
    log.progress = courses > 0 ? static_cast<int>(progress / courses) : 0;
    log.score = recorded > 0 ? static_cast<int>(scores / recorded) : 0;
    log.createTime = getTimestamp();
    log.studentId = studentId();
    if (data.getUnitLog(unitId))
        data.updateUnitLog(log);
    else
        data.addUnitLog(log);
}

// The latest score is written each time, the best one only when it is reached or beaten: with a
// best of 90, a score of 85 sets score and leaves bestScore out. Without a stored best the
// comparison is with 0.
void SentenceController::updateCourseLogScore(int courseId, int score)
{
    CourseLogData data;
    const auto row = data.getCourseLog(courseId);
    CourseLog log;
    log.courseId = courseId;
    log.score = score;
    log.createTime = getTimestamp();
    if (num(row, "bestScore") <= score)
        log.bestScore = score;
    data.update(log);
}

void SentenceController::updateCourseLogDayScore(int courseId, int score)
{
    CourseLogDayData data;
    const auto row = data.getCourseLogDay(courseId);
    CourseLogDay log;
    log.courseId = courseId;
    log.createTime = getTimestamp();
    // The day row's score is itself the best one, so a lower result changes only the time.
    if (num(row, "score") <= score)
        log.score = score;
    data.updateCourseLogDay(log);
}

// Compares the current course's sentence logs that hold a recording with the total the caller
// passes. Rows with listens alone do not count, so 5 rows of which 4 have a record are not
// finished for a total of 5. Without any rows the result is true only for a total of 0.
bool SentenceController::isFinished(int total) const
{
    const kp::Value rows = SentenceLogData().getSentenceLogList(Statement::getInstance().courseId);
    int recorded = 0;
    if (rows.is_array())
        for (const kp::Value& row : rows)
            recorded += num(row, "record") > 0 ? 1 : 0;
    return recorded == total;
}

int SentenceController::getCourseScore() const
{
    // Gives 0 when the current course has no log, the same value as a stored score of 0.
    return num(CourseLogData().getCourseLog(Statement::getInstance().courseId), "score");
}
