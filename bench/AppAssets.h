#pragma once
// Bench set-up shared by the app's screen benchmarks: a 720-wide Android phone's
// metrics and the shipped atlases loaded on the manual clock, as start-up does.
#include "app/mobile/framework/Framework.h"
#include "platform/display/AssetManager.h"
#include "platform/runtime/Scheduler.h"

#include <QString>

#include <memory>

// True when the atlases loaded and hold `probe`.
inline bool loadAppAssets(const char* probe)
{
    Framework::baseWidth = 640;
    Framework::setPlatform("Android Linux", "Linux");
    Framework::enabledWidth = 720;
    Framework::enabledHeight = 1280;
    Framework::scale = 1.125;
    Framework::scaledEnabledHeight = 1137;
    Framework::assetManager = std::make_shared<kp::AssetManager>();
    for (const char* f : {"asset/ui.xml", "asset/ui.png", "asset/animation.xml", "asset/animation.png"})
        Framework::assetManager->enqueue(QString(KELTURA_APP_DIR "/") + f);
    bool done = false;
    Framework::assetManager->loadQueue([&done](double r) { done = r == 1.0; });
    for (int i = 0; i < 100 && !done; ++i)
        kp::Scheduler::instance().advance(16);
    return Framework::assetManager->getTexture(probe) != nullptr;
}
