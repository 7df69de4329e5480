// The framework's own costs: the sentence cleaner and the word alignment run at
// every recording; unzip runs once per downloaded unit; the start-up (configuration,
// atlases, 20 screens, first screen) on the manual clock.
#include "Resident.h"
#include "app/Main.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/FileEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "app/mobile/framework/util/StringUtil.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// The sample mixes double spaces, apostrophes, brackets and end marks, so the cleaner has more
// than plain letters to go through. DoNotOptimize keeps the compiler from dropping the unused
// result.
void BM_Filter(benchmark::State& state)
{
    const std::string sentence = "Hello,  Miss Li! It's a nice day (today), isn't it?  Let's go to the park.";
    for (auto _ : state)
        benchmark::DoNotOptimize(StringUtil::filter(sentence));
}
BENCHMARK(BM_Filter);

// Twelve words against eleven: "to" is missing and three others differ ("lets", "pay", "friend"),
// so the alignment meets both a gap and near matches.
void BM_Levenshtein(benchmark::State& state)
{
    const std::vector<std::string> source = {"Let's", "go", "to", "the", "park", "and", "play", "football",
                                             "with", "my", "best", "friends"};
    const std::vector<std::string> heard = {"lets", "go", "the", "park", "and", "pay", "football", "with",
                                            "my", "best", "friend"};
    for (auto _ : state)
        benchmark::DoNotOptimize(StringUtil::LevenshteinDistance(source, heard));
}
BENCHMARK(BM_Levenshtein);

void BM_UnzipPackage(benchmark::State& state)
{
    const QString package = KELTURA_BINARY_DIR "/content/curriculum_1_book_1_unit_101.zip";
    // A skipped benchmark must return before its loop; the others in the program still run.
    if (!QFileInfo::exists(package)) {
        state.SkipWithError("no content package built");
        return;
    }
    QTemporaryDir dir;
    const QString archive = dir.path() + "/curriculum_1_book_1_unit_101.zip";
    bool done = false;
    // The listener writes to the local done, so it has to be removed by its id before this
    // function returns; the messager outlives it.
    auto id = Messager::getInstance().addEventListener(FileEvent::UNZIP_COMPLETE, [&](AppEvent&) { done = true; });
    for (auto _ : state) {
        state.PauseTiming();
        // Puts back the state before a download is unpacked. QFile::copy does not overwrite, so it
        // restores the archive if the last pass removed it and otherwise leaves the one that is
        // there.
        QDir(dir.path() + "/curriculum_1_book_1_unit_101").removeRecursively();
        QFile::copy(package, archive);
        done = false;
        state.ResumeTiming();
        FileUtil::unzip(archive.toStdString());
        // The scheduler gets its turn inside the timed part, so a completion event delivered
        // through it is counted, and done is looked at only afterwards.
        kp::Scheduler::instance().advance(1);
        if (!done)
            state.SkipWithError("unzip did not complete");
    }
    Messager::getInstance().removeEventListener(FileEvent::UNZIP_COMPLETE, id);
    // The size is that of the zip, so the rate is in compressed bytes a second.
    state.SetBytesProcessed(state.iterations() * QFileInfo(package).size());
}
BENCHMARK(BM_UnzipPackage)->Unit(benchmark::kMillisecond);

// Also the resident memory once the first screen is up (goal: under 150 MB).
void BM_StartUpToFirstScreen(benchmark::State& state)
{
    if (!QFileInfo::exists(KELTURA_APP_DIR "/asset/config.xml")) {
        state.SkipWithError("no application folder built");
        return;
    }
    // One storage folder serves all passes, so whatever a pass stores there is found by the next.
    QTemporaryDir store;
    kp::Folders::setApplicationDir(KELTURA_APP_DIR);
    kp::Folders::setStorageDir(store.path().toStdString());
    for (auto _ : state) {
        auto entry = std::make_unique<Main>();
        // Called by hand, as no stage is there to do it.
        entry->addedToStage(nullptr);
        kp::Scheduler::instance().advance(1600);
        if (!Framework::currentId)
            state.SkipWithError("no first screen");
        // Memory is read while the screens are still alive. Then the entry object goes first, the
        // shared managers after it and the scheduler last, so that tasks queued up to then are
        // cleared and the next pass starts afresh.
        state.PauseTiming();
        state.counters["resident_MB"] = residentMb();
        entry.reset();
        UiManager::reset();
        Framework::reset();
        kp::Scheduler::instance().reset();
        state.ResumeTiming();
    }
    // The storage folder is deleted on return, so the paths must not go on pointing at it.
    kp::Folders::reset();
}
BENCHMARK(BM_StartUpToFirstScreen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kp::Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
