// Practice costs: one display frame of the sentence screen's rows while a ring
// runs (the ring swaps one shared frame, nothing is drawn or made), the same
// frame painted, and scoring and colouring a recognition result.
#include "app/manager/AnimationManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/view/element/RecordCircleButton.h"
#include "app/view/element/SentenceItem.h"
#include "app/view/element/SentenceReading.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QApplication>
#include <QPainter>

#include "AppAssets.h"

#include <benchmark/benchmark.h>

namespace {

// Builds one screen of sentence rows, shares it between the two frame benchmarks and times the
// scoring of a made-up result without it. The screen is created on first use and lives until the
// process ends, so whatever a benchmark changes in it is seen by the next one. That is why both
// start the ring before their loop and stop it afterwards. Row 1 is the selected row and the one
// whose ring runs.
constexpr int ROWS = 20;

struct Screen {
    Screen()
    {
        // When this fails, rows stays empty, so a benchmark must check ok before it touches
        // rows[1].
        ok = loadAppAssets("circle-main");
        if (!ok)
            return;
        AnimationManager::init();
        UiManager::font = "sans";
        engine.makeCurrent();
        engine.setRoot(root);
        root->setScale(Framework::scale);
        double y = 0;
        for (int i = 0; i < ROWS; ++i) {
            kp::Value data = {{"id", 100 + i}, {"display", "Hello, Tom! How are you today?"},
                              {"record", "Hello, Tom! How are you today?"}, {"mp3", "s.mp3"},
                              {"listenTimes", 2}, {"recordTimes", 1}, {"score", 70 + i}};
            auto row = std::make_shared<SentenceItem>(data);
            row->index = i;
            root->addChild(row);
            row->setY(y);
            // Neighbouring rows overlap by 2 units: with rows 100 high, they would start at 0, 98
            // and 196.
            y += row->contentHeight() - 2;
            rows.push_back(row);
        }
        rows[1]->setIsSelected(true);
    }
    // The open row's record ring over 30 s: it never ends while measured.
    void startRing() { rows[1]->recordButton()->record(30000); }

    // Members are destroyed in reverse order, so the engine outlives the root and the rows.
    kp::Engine engine{720, 1280};
    std::shared_ptr<kp::Sprite> root = std::make_shared<kp::Sprite>();
    std::vector<std::shared_ptr<SentenceItem>> rows;
    bool ok = false;
};

Screen& screen()
{
    // Built at the first call, which comes from a benchmark and so after main has made the
    // QApplication.
    static Screen s;
    return s;
}

void BM_RowsFrameWithRing(benchmark::State& state)
{
    Screen& s = screen();
    if (!s.ok)
        return state.SkipWithError("atlases not built");
    s.startRing();
    for (auto _ : state)
        s.engine.advanceTime(1.0 / 60);
    s.rows[1]->recordButton()->stop();
}
BENCHMARK(BM_RowsFrameWithRing)->Unit(benchmark::kMicrosecond);

void BM_RowsFramePainted(benchmark::State& state)
{
    Screen& s = screen();
    if (!s.ok)
        return state.SkipWithError("atlases not built");
    s.startRing();
    // One image of the stage's size serves every pass, so no pass pays for allocating it.
    QImage target(720, 1280, QImage::Format_ARGB32_Premultiplied);
    benchmark::DoNotOptimize(s.engine.renderToImage()); // closed rows cache their picture
    for (auto _ : state) {
        s.engine.advanceTime(1.0 / 60);
        // The painter ends with the pass, before the next one opens another on the same image.
        QPainter p(&target);
        s.engine.render(p);
    }
    s.rows[1]->recordButton()->stop();
}
BENCHMARK(BM_RowsFramePainted)->Unit(benchmark::kMillisecond);

void BM_ScoreAndColourAResult(benchmark::State& state)
{
    const std::string record = "Well ... I think it is a well-known story, isn't it? Yes - it is!";
    std::string result = "<invoke name=\"SpAnalyzeOneSentenceDone\" returntype=\"xml\"><arguments><number>10</number><array>";
    // Ids run from 0 to 13 and i % 11 gives the numbers 0 to 10, then 0, 1 and 2, so each value
    // from 0 to 10 occurs.
    for (int i = 0; i < 14; ++i)
        result += "<property id=\"" + std::to_string(i) + "\"><number>" + std::to_string(i % 11) + "</number></property>";
    result += "</array><number>9</number><number>1</number></arguments></invoke>";
    // One pass does both calls, so the reported time is their sum.
    for (auto _ : state) {
        benchmark::DoNotOptimize(SentenceReading::score(result));
        benchmark::DoNotOptimize(SentenceReading::colour(record, result));
    }
}
BENCHMARK(BM_ScoreAndColourAResult)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt reads this variable when the QApplication is constructed, so it must be set before that.
    // A value that the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    kp::Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
