#pragma once
// The sentences of a course ("<courseId>.xml") merged with the current student's sentence logs.
#include "app/data/ContentData.h"

class SentenceData : public ContentData {
public:
    // id, img, display, record, mp3 (texts) and listenTimes, recordTimes, score.
    kp::Value getList(int curriculumId, int bookId, int unitId, int courseId) const;

    // What a sentence row is made of: the file's attributes, then the log columns merged in.
    static inline const std::vector<const char*> ATTRIBUTES = {"id", "img", "display", "record", "mp3"};
    static inline const char* const LOG_KEY = "sentenceId";
    static inline const std::vector<std::pair<const char*, const char*>> LOG_FIELDS = {
        {"listenTimes", "listen"}, {"recordTimes", "record"}, {"score", "score"}};
};
