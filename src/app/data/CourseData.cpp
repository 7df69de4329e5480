/*
 * Reads a unit's courses from its map.xml and adds the figures of the course log.
 */
#include "app/data/CourseData.h"

#include "app/data/ContentFolder.h"
#include "app/data/CourseLogData.h"

kp::Value CourseData::getCourseList(int curriculumId, int bookId, int unitId) const
{
    kp::Value items = readItems(ContentFolder::unitFolder(curriculumId, bookId, unitId) + "/map.xml",
                                ATTRIBUTES);
    // Without items there is nothing to merge, so the log is not queried.
    if (items.empty())
        return items;
    mergeLogs(items, CourseLogData().getCourseLogList(unitId), LOG_KEY, LOG_FIELDS);
    return items;
}
