#include "app/data/CourseData.h"

#include "app/data/ContentFolder.h"
#include "app/data/CourseLogData.h"

kp::Value CourseData::getCourseList(int curriculumId, int bookId, int unitId) const
{
    kp::Value items = readItems(ContentFolder::unitFolder(curriculumId, bookId, unitId) + "/map.xml",
                                {"id", "file", "name", "page", "cover"});
    if (items.empty())
        return items;
    mergeLogs(items, CourseLogData().getCourseLogList(unitId), "courseId",
              {{"progress", "progress"}, {"listen", "listen"}, {"record", "record"}, {"score", "score"}});
    return items;
}
