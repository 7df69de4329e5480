#pragma once
// The profile screen's controller: stores the real name, closes the loading
// indicator when the password answer comes, and carries out "同步并退出": on
// "syncQuitId" it starts a synchronisation, and the "dontNeed" that a successful
// one announces signs the pupil out while the profile screen is the current one.
#include "app/controller/SyncController.h"

#include <string>

class ProfileController : public SyncController {
public:
    explicit ProfileController(std::shared_ptr<ModelBase> model);

    // The pupil's student row gets this real name (nothing else), then the app state.
    void updateStudentData(const std::string& realname);

private:
    void signOut();
};
