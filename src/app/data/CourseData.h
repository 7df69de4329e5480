#pragma once
// The course list of a unit ("map.xml") merged with the current student's course logs.
#include "app/data/ContentData.h"

class CourseData : public ContentData {
public:
    // id, file, name, page, cover (texts) and progress, listen, record, score.
    kp::Value getCourseList(int curriculumId, int bookId, int unitId) const;

    // What a course row is made of: the file's attributes, then the log columns merged in.
    static inline const std::vector<const char*> ATTRIBUTES = {"id", "file", "name", "page", "cover"};
    static inline const char* const LOG_KEY = "courseId";
    static inline const std::vector<std::pair<const char*, const char*>> LOG_FIELDS = {
        {"progress", "progress"}, {"listen", "listen"}, {"record", "record"}, {"score", "score"}};
};
