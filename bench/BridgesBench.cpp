// The device bridges as the app meets them: the network test asked before
// every remote action, and a toast or loading call through the extension
// context to its native overlay.
#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "extensions/Register.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <QApplication>
#include <benchmark/benchmark.h>

static void BM_IsConnectedLoopbackGateway(benchmark::State& state)
{
    kp::Settings::set(kp::Settings::GATEWAY, "http://127.0.0.1:5080");
    for (auto _ : state)
        benchmark::DoNotOptimize(Network::isConnected());
}
BENCHMARK(BM_IsConnectedLoopbackGateway);

static void BM_IsConnectedAskingTheSystem(benchmark::State& state)
{
    kp::Settings::set(kp::Settings::GATEWAY, "https://gateway.example.com");
    for (auto _ : state)
        benchmark::DoNotOptimize(Network::isConnected());
}
BENCHMARK(BM_IsConnectedAskingTheSystem);

static void BM_LoadingShowAndClose(benchmark::State& state)
{
    for (auto _ : state) {
        Expand::Loading("正在请求服务器");
        Expand::LoadingClose();
    }
}
BENCHMARK(BM_LoadingShowAndClose);

static void BM_Toast(benchmark::State& state)
{
    for (auto _ : state)
        Expand::Tip("再按一次退出");
}
BENCHMARK(BM_Toast);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kp::Log::setQuiet(true);
    kx::registerAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
