#pragma once
// The sentence screen's controller: keeps the pupil's recordings and the
// learning logs of every practice step. The screen calls, with the ids, course
// name and page of the app state:
//   after a completed listen: updateStudentStatement, updateSentenceLog(course,
//     sentence, 1), updateCourseLog(..., listens), updateCourseLogDay(..., listens);
//   after an attempt: saveAudio, updateStudentStatement, updateSentenceLog(course,
//     sentence, -1, 1, score), updateCourseLogProgress, and once isFinished:
//     updateCourseLog/updateCourseLogDay(..., {}, records, course score),
//     updateUnitLog, updateCourseLogScore, updateCourseLogDayScore;
//   after a play-all: updateSentenceLog(course, id, 1) for every sentence,
//     updatePlayAllCourseLog(..., {1}), updatePlayAllCourseLogDay(..., {1}).
// Every write names only the fields it sets and stamps createTime with now.
#include "app/controller/SyncController.h"

#include <optional>
#include <string>
#include <vector>

class SentenceController : public SyncController {
public:
    using Counts = std::optional<std::vector<int>>;

    explicit SentenceController(std::shared_ptr<ModelBase> model);

    void setListCollection();

    // The extension's temporary recording for this platform.
    static std::string temporaryRecordingPath();
    // The saved recording of a sentence, in the storage folder's "record/".
    static std::string recordingPath(int curriculumId, int bookId, int unitId, int courseId, int sentenceId);

    void saveAudio(int curriculumId, int bookId, int unitId, int courseId, int sentenceId);
    void updateStudentStatement();
    void updateSentenceLog(int courseId, int sentenceId, int listen = -1, int record = -1, int score = -1);
    void updateCourseLogProgress(int curriculumId, int bookId, int unitId, int courseId);
    void updateCourseLog(int curriculumId, int bookId, int unitId, int courseId, const Counts& listens = std::nullopt,
                         const Counts& records = std::nullopt, int score = 0);
    void updatePlayAllCourseLog(int curriculumId, int bookId, int unitId, int courseId,
                                const Counts& listens = std::nullopt, const Counts& records = std::nullopt,
                                int score = 0);
    void updateCourseLogDay(int curriculumId, int bookId, int unitId, int courseId, const std::string& courseName,
                            const std::string& coursePage, const Counts& listens = std::nullopt,
                            const Counts& records = std::nullopt, int score = 0);
    void updatePlayAllCourseLogDay(int curriculumId, int bookId, int unitId, int courseId,
                                   const std::string& courseName, const std::string& coursePage,
                                   const Counts& listens = std::nullopt, const Counts& records = std::nullopt,
                                   int score = 0);
    void updateUnitLog(int curriculumId, int bookId, int unitId, const std::vector<int>& records);
    void updateCourseLogScore(int courseId, int score);
    void updateCourseLogDayScore(int courseId, int score);
    bool isFinished(int total) const;
    int getCourseScore() const;

    // The smallest entry; 0 for an empty list.
    static int least(const std::vector<int>& counts);

private:
    void writeCourseLog(int curriculumId, int bookId, int unitId, int courseId, const Counts& listens,
                        const Counts& records, int score, bool addPass);
    void writeCourseLogDay(int curriculumId, int bookId, int unitId, int courseId, const std::string& courseName,
                           const std::string& coursePage, const Counts& listens, const Counts& records, int score,
                           bool addPass);
};
