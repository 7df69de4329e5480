// The start on the application folder the build lays out: the shipped
// configuration, atlases and database work with the framework's lookups.
#include "support/AppStart.h"
#include "app/enum/AtlasEnum.h"
#include "app/manager/AnimationManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/FrameworkEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/display/AssetManager.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Scheduler.h"

#include <QFileInfo>
#include <set>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(AppFolder, ShippedConfigurationLoadsEveryNamedTexture)
{
    // The build lays the folder out before this test (keltura_appdir): a missing one is a fault.
    ASSERT_TRUE(QFileInfo::exists(KELTURA_APP_DIR "/asset/config.xml"));
    // The start copies the database into the storage folder, so a temporary one keeps this test
    // from finding a copy left by another run.
    QTemporaryDir store;
    support::freshProcess();
    kp::Folders::setApplicationDir(KELTURA_APP_DIR);
    kp::Folders::setStorageDir(store.path().toStdString());
    bool ready = false;
    // The listener must be registered before init, because the event would not be repeated for a
    // late one. It writes to a local variable by reference, so it is removed again before that
    // variable goes away.
    auto id = Messager::getInstance().addEventListener(FrameworkEvent::INIT_COMPLETE, [&](AppEvent&) { ready = true; });
    Framework::init(Framework::CONFIG_URL, nullptr, nullptr, true, false);
    // The configuration step waits 1000 ms, which leaves 100 ms of manual clock for loading the
    // atlases. If more files need more ticks than that, ready stays false.
    kp::Scheduler::instance().advance(1100);
    Messager::getInstance().removeEventListener(FrameworkEvent::INIT_COMPLETE, id);
    ASSERT_TRUE(ready) << Framework::startError();
    EXPECT_TRUE(Framework::assetManager->errors().empty());
    EXPECT_EQ(Framework::baseWidth, 640);
    EXPECT_EQ(Framework::baseHeight, 920);
    EXPECT_EQ(Framework::colors["background"], 0xF0F0F0u);
    EXPECT_EQ(Framework::fonts["Android"], "sans");
    EXPECT_TRUE(QFileInfo::exists(store.path() + "/1.5.0.db"));
    const std::set<std::string> notTextures = {AtlasEnum::UI, AtlasEnum::ANIMATION, AtlasEnum::PARSING,
                                               AtlasEnum::PROGRESS_CIRCLE, AtlasEnum::WAITING};
    // Walking the whole name table means that a name added to AtlasEnum is checked without a
    // change here, unless it is also put in the set of exceptions above.
    for (int i = 0; i < AtlasEnum::NAME_COUNT; ++i)
        if (notTextures.count(AtlasEnum::names()[i]) == 0) {
            EXPECT_NE(TextureUtil::getTexture(AtlasEnum::names()[i]), nullptr) << AtlasEnum::names()[i];
        }
    EXPECT_NO_THROW(AnimationManager::init());
    kp::Folders::reset();
    support::freshProcess();
}
