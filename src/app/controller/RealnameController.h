#pragma once
// The real-name screen's controller: stores the confirmed name locally. It has a
// sync button of its own like every sync-capable controller, but the screen never
// shows it and starts no synchronisation.
#include "app/controller/SyncController.h"

#include <string>

class RealnameModel;

class RealnameController : public SyncController {
public:
    explicit RealnameController(std::shared_ptr<RealnameModel> model);

    // The pupil's student row (realname only), then the app state.
    void updateStudentData(const std::string& realname);
};
