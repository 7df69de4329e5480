/*
 * Keeps the pupil's identity in step across the student table, the shared app state and the
 * "keltura" store. A new real name goes to the table and then to the state; a sign-out resets the
 * state and the store and does not itself touch the table. No public method signs out: the
 * listeners set up in the constructor lead from the quit request to a synchronisation, and from
 * its outcome to signOut.
 */
#include "app/controller/ProfileController.h"

#include "app/ane/Expand.h"
#include "app/data/StudentData.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/MsgBoxEvent.h"
#include "app/event/ServiceEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/PopupManager.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/Statement.h"
#include "app/model/entity/Student.h"
#include "platform/display/Image.h"

ProfileController::ProfileController(std::shared_ptr<ModelBase> model_) : SyncController(std::move(model_))
{
    // Not shown on the profile screen; the synchronisation resets it when it ends.
    syncBtn = std::make_shared<SyncButton>(TextureUtil::getImage(AtlasEnum::SYNC_ON),
                                           TextureUtil::getImage(AtlasEnum::SYNC_OFF),
                                           TextureUtil::getImage(AtlasEnum::SYNC_RED));
    messager->addEventListener(ServiceEvent::RESET_PASSWORD_COMPLETE, this, [](AppEvent&) { Expand::LoadingClose(); });
    messager->addEventListener(MsgBoxEvent::SYNC_QUIT_ID, this, [this](AppEvent&) { synchronize(); });
    // SentenceController dispatches the same event when local and sync time match after practice,
    // so without the screen test a pupil could be signed out elsewhere.
    messager->addEventListener(SynchronizeEvent::DONT_NEED, this, [this](AppEvent&) {
        if (Framework::currentId == ViewEnum::PROFILE_VIEW)
            signOut();
    });
}

void ProfileController::updateStudentData(const std::string& realname)
{
    Statement& s = statement();
    Student student;
    student.id = s.studentId;
    student.realname = realname;
    StudentData().update(student);
    s.realname = realname;
}

void ProfileController::signOut()
{
    Statement& s = statement();
    // SchoolSecondaryListController takes a studentId of 0 to mean that nobody is signed in.
    s.studentId = 0;
    s.classId = 0;
    s.schoolId = -1;
    s.username = "";
    s.realname = "";
    s.className = "";
    s.avatar = "";
    Cookie cookie("keltura");
    cookie.setValue("studentId", 0);
    cookie.setValue("username", "");
    cookie.flush();
    PopupManager::QQQuit();
    PopupManager::hideWaitingPopup();
    // Comes last, so the start screen opens on state that is already cleared.
    Framework::showScreen(ViewEnum::START_VIEW);
}
