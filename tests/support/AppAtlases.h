#pragma once
// The shipped atlases, loaded once for the whole test run on the manual clock.
#include "platform/display/AssetManager.h"
#include "platform/runtime/Scheduler.h"

#include <QString>

#include <memory>

inline std::shared_ptr<kp::AssetManager> atlases()
{
    static std::shared_ptr<kp::AssetManager> am = [] {
        auto m = std::make_shared<kp::AssetManager>();
        for (const char* f : {"asset/ui.xml", "asset/ui.png", "asset/animation.xml", "asset/animation.png"})
            m->enqueue(QString(KELTURA_APP_DIR "/") + f);
        bool done = false;
        m->loadQueue([&done](double ratio) { done = ratio == 1.0; });
        for (int i = 0; i < 100 && !done; ++i)
            kp::Scheduler::instance().advance(16);
        return m;
    }();
    return am;
}
