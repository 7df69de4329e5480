#pragma once
// The daily report's controller: the synchronisation of its sync button.
#include "app/controller/SyncController.h"

class ReportController : public SyncController {
public:
    using SyncController::SyncController;
};
