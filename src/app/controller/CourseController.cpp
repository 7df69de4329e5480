/*
 * Passes the rebuilding of the list to the model and leaves the rest to SyncController.
 */
#include "app/controller/CourseController.h"

#include "app/model/CourseModel.h"

CourseController::CourseController(std::shared_ptr<CourseModel> model)
    : SyncController(model), courseModel_(std::move(model))
{
}

void CourseController::setListCollection()
{
    courseModel_->setListCollection();
}
