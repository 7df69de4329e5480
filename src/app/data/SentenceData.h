#pragma once
// The sentences of a course ("<courseId>.xml") merged with the current student's sentence logs.
#include "app/data/ContentData.h"

class SentenceData : public ContentData {
public:
    // id, img, display, record, mp3 (texts) and listenTimes, recordTimes, score.
    kp::Value getList(int curriculumId, int bookId, int unitId, int courseId) const;
};
