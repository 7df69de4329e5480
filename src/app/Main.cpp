#include "app/Main.h"

#include "app/StartClass.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "platform/display/Engine.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Scheduler.h"

Main::~Main()
{
    cancelResume();
    for (auto id : lifecycle_)
        kp::Lifecycle::instance().remove(id);
}

void Main::addedToStage(kp::NativeWindow* stage)
{
    if (started_)
        return;
    started_ = true;
    UiManager::time = kp::Scheduler::instance().now();
    UiManager::showLanding(stage);
    Framework::init(Framework::CONFIG_URL, stage, [] { return std::make_shared<StartClass>(); }, true, false);
    kp::Lifecycle::instance().setRunInBackground(true);
    followActivation();
}

void Main::followActivation()
{
    kp::Lifecycle& life = kp::Lifecycle::instance();
    lifecycle_.push_back(life.onDeactivate([this] {
        // A resume still due from the last return would play it in the background.
        cancelResume();
        UiManager::pauseVideo();
        if (kp::Engine* e = Framework::engine())
            e->stop();
    }));
    lifecycle_.push_back(life.onActivate([this] {
        if (kp::Engine* e = Framework::engine(); e && !e->isStarted())
            e->start();
        // An animation plays again a moment after the app is back, even one the pupil had paused.
        cancelResume();
        resume_ = kp::Scheduler::instance().setTimeout(RESUME_DELAY_MS, [this] {
            resume_ = 0;
            UiManager::resumeVideo();
        });
    }));
}

void Main::cancelResume()
{
    if (resume_)
        kp::Scheduler::instance().clear(resume_);
    resume_ = 0;
}
