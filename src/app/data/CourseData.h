#pragma once
// The course list of a unit ("map.xml") merged with the current student's course logs.
#include "app/data/ContentData.h"

class CourseData : public ContentData {
public:
    // id, file, name, page, cover (texts) and progress, listen, record, score.
    kp::Value getCourseList(int curriculumId, int bookId, int unitId) const;
};
