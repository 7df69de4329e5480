/*
 * Reshapes the sentence data of one course into rows with fixed fields for the value object. The
 * course is picked by four ids of the app state, so these must be set before the list is built.
 */
#include "app/model/SentenceModel.h"

#include "app/model/Statement.h"
#include "app/model/vo/SentenceVo.h"
#include "app/util/DataUtil.h"

SentenceModel::SentenceModel() { vo = std::make_shared<SentenceVo>(); }

SentenceVo& SentenceModel::sentenceVo() const { return static_cast<SentenceVo&>(*vo); }

void SentenceModel::setListCollection()
{
    const Statement& s = *vo->statement;
    const kp::Value items = sentenceData.getList(s.curriculumId, s.bookId, s.unitId, s.courseId);
    kp::Value rows = kp::Value::array();
    for (const kp::Value& item : items) {
        kp::Value row = kp::Value::object();
        row["id"] = DataUtil::toInt(item.value("id", kp::Value()));
        // A missing text becomes an empty string, and a missing count below goes to toInt as null,
        // so each row carries the same seven fields.
        for (const char* text : {"display", "record", "mp3"})
            row[text] = item.value(text, std::string());
        for (const char* count : {"listenTimes", "recordTimes", "score"})
            row[count] = DataUtil::toInt(item.value(count, kp::Value()));
        rows.push_back(std::move(row));
    }
    sentenceVo().listCollection = std::move(rows);
}
