#pragma once
// The grade screen's value object: the two list collections it shows.
#include "app/mobile/framework/model/VoBase.h"
#include "platform/controls/ListCollection.h"

class GradeVo : public VoBase {
public:
    kp::ListCollectionPtr gradeListCollection = std::make_shared<kp::ListCollection>();
    kp::ListCollectionPtr classesListCollection = std::make_shared<kp::ListCollection>();
};
