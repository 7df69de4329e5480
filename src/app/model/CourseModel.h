/*
 * Keeps a CourseVo in vo from construction on, which courseVo()'s cast relies on.
 */
#pragma once
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/vo/CourseVo.h"

class CourseModel : public ModelBase {
public:
    CourseModel();
    CourseVo& courseVo() const { return static_cast<CourseVo&>(*vo); }
    void setListCollection();
};
