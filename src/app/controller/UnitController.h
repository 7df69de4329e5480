/*
 * Adds a typed model pointer to SyncController, so the list calls need no cast.
 */
#pragma once
#include "app/controller/SyncController.h"

class UnitModel;

class UnitController : public SyncController {
public:
    explicit UnitController(std::shared_ptr<UnitModel> model);
    void setListCollection();
    void setCourseListCollection();

private:
    std::shared_ptr<UnitModel> unitModel_;
};
