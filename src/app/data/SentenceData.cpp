/*
 * Builds a course's sentence rows from its XML file and adds the student's log figures.
 */
#include "app/data/SentenceData.h"

#include "app/data/ContentFolder.h"
#include "app/data/SentenceLogData.h"

kp::Value SentenceData::getList(int curriculumId, int bookId, int unitId, int courseId) const
{
    kp::Value items = readItems(ContentFolder::unitFolder(curriculumId, bookId, unitId) + "/" +
                                    std::to_string(courseId) + ".xml",
                                ATTRIBUTES);
    // Without sentences there is nothing to merge into, so the log query is skipped.
    if (items.empty())
        return items;
    mergeLogs(items, SentenceLogData().getSentenceLogList(courseId), LOG_KEY, LOG_FIELDS);
    return items;
}
