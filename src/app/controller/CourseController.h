/*
 * Adds a typed course model and its list rebuild to what SyncController provides.
 */
#pragma once
#include "app/controller/SyncController.h"

class CourseModel;

class CourseController : public SyncController {
public:
    explicit CourseController(std::shared_ptr<CourseModel> model);
    void setListCollection();

private:
    std::shared_ptr<CourseModel> courseModel_;
};
