#include "app/data/SentenceData.h"

#include "app/data/ContentFolder.h"
#include "app/data/SentenceLogData.h"

kp::Value SentenceData::getList(int curriculumId, int bookId, int unitId, int courseId) const
{
    kp::Value items = readItems(ContentFolder::unitFolder(curriculumId, bookId, unitId) + "/" +
                                    std::to_string(courseId) + ".xml",
                                {"id", "img", "display", "record", "mp3"});
    if (items.empty())
        return items;
    mergeLogs(items, SentenceLogData().getSentenceLogList(courseId), "sentenceId",
              {{"listenTimes", "listen"}, {"recordTimes", "record"}, {"score", "score"}});
    return items;
}
