/*
 * Writes a real name to the student table first and to the shared app state second, for the pupil
 * whose id that state holds; the constructor only supplies the button that SyncController works
 * with.
 */
#include "app/controller/RealnameController.h"

#include "app/data/StudentData.h"
#include "app/enum/AtlasEnum.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/RealnameModel.h"
#include "app/model/Statement.h"
#include "platform/display/Image.h"

RealnameController::RealnameController(std::shared_ptr<RealnameModel> model_) : SyncController(std::move(model_))
{
    syncBtn = std::make_shared<SyncButton>(TextureUtil::getImage(AtlasEnum::SYNC_ON),
                                           TextureUtil::getImage(AtlasEnum::SYNC_OFF),
                                           TextureUtil::getImage(AtlasEnum::SYNC_RED));
}

void RealnameController::updateStudentData(const std::string& realname)
{
    Statement& s = statement();
    // Only the id and the name are set: the id picks the row, the name is the value to store.
    Student row;
    row.id = s.studentId;
    row.realname = realname;
    StudentData().update(row);
    s.realname = realname;
}
