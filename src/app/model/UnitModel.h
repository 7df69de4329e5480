#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/UnitVo.h"

class UnitModel : public ModelBase {
public:
    UnitModel();
    UnitVo& unitVo() const { return static_cast<UnitVo&>(*vo); }
    // The current book's units.
    void setListCollection();
    // The courses of the app state's unit, then its cartoons.
    void setCourseListCollection();
};
