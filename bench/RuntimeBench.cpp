// Flushing the app's key-value store, which callers do right after each change.
#include "platform/runtime/Folders.h"
#include "platform/runtime/KeyValueStore.h"
#include "platform/runtime/Log.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Opens a store in a temporary folder, then times one changed value and its flush per pass.
static void BM_StoreSetAndFlush(benchmark::State& state)
{
    QTemporaryDir dir;
    kp::Log::setQuiet(true);
    kp::Folders::setStorageDir(dir.path().toStdString());
    auto store = kp::KeyValueStore::open("keltura");
    store->set("username", "li.lei");
    store->set("isShowReportPopup", true);
    int i = 0;
    for (auto _ : state) {
        // The value grows by one each pass, so each flush follows a real change and not a repeat
        // of the stored value.
        store->set("todayReportTime", 1700000000 + i++);
        benchmark::DoNotOptimize(store->flush());
    }
    kp::KeyValueStore::forgetAll();
}
BENCHMARK(BM_StoreSetAndFlush)->Unit(benchmark::kMicrosecond);
