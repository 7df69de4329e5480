// Popup costs: showing a confirmation (parts, layout, first paint), closing a
// stack with the back key's clearAll, and the frame cost that a closed waiting
// popup leaves behind (none: its clip leaves the animation clock).
#include "app/manager/AnimationManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QApplication>

#include "AppAssets.h"

#include <benchmark/benchmark.h>

namespace {

struct App {
    App()
    {
        ok = loadAppAssets("rect-white-round-border");
        if (!ok)
            return;
        AnimationManager::init();
        UiManager::font = "sans";
        engine.makeCurrent();
        engine.setRoot(root);
        engine.start();
        PopupManager::init(root.get());
    }
    kp::Engine engine{720, 1280};
    std::shared_ptr<kp::Sprite> root = std::make_shared<kp::Sprite>();
    bool ok = false;
};

App& app()
{
    static App a;
    return a;
}

void BM_ShowConfirmation(benchmark::State& state)
{
    App& a = app();
    if (!a.ok)
        return state.SkipWithError("atlases not built");
    for (auto _ : state) {
        PopupManager::showDownloadPopup();
        benchmark::DoNotOptimize(a.engine.renderToImage());
        state.PauseTiming();
        PopupManager::clearAll();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowConfirmation)->Unit(benchmark::kMillisecond);

void BM_ClearAllOfTen(benchmark::State& state)
{
    App& a = app();
    if (!a.ok)
        return state.SkipWithError("atlases not built");
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10; ++i)
            PopupManager::showNetworkPopup();
        a.engine.advanceTime(0.016); // laid out and validated, as after a frame
        state.ResumeTiming();
        PopupManager::clearAll();
    }
}
BENCHMARK(BM_ClearAllOfTen)->Unit(benchmark::kMicrosecond);

// Frames with the waiting popup shown (arg 1) and after it closed (arg 0).
void BM_FrameWithWaiting(benchmark::State& state)
{
    App& a = app();
    if (!a.ok)
        return state.SkipWithError("atlases not built");
    PopupManager::showWaitingPopup("同步需要一会儿，请耐心等待");
    a.engine.advanceTime(0.016);
    if (state.range(0) == 0)
        PopupManager::hideWaitingPopup();
    for (auto _ : state)
        a.engine.advanceTime(1.0 / 60);
    PopupManager::clearAll();
}
BENCHMARK(BM_FrameWithWaiting)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    kp::Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PopupManager::reset();
    return 0;
}
