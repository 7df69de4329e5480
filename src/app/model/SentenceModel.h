#pragma once
// The sentence screen's model: the rows of the current course (the course's
// sentence file merged with the pupil's sentence logs).
#include "app/data/SentenceData.h"
#include "app/mobile/framework/model/ModelBase.h"

#include <memory>

class SentenceVo;

class SentenceModel : public ModelBase {
public:
    SentenceModel();
    SentenceVo& sentenceVo() const;

    // One record per sentence, in file order: id (integer), display, record, mp3,
    // listenTimes, recordTimes, score.
    void setListCollection();

    SentenceData sentenceData;
};
