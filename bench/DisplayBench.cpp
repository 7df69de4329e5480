// Display engine: painting a typical 720 x 1280 screen (whole, and the frame
// after a change), frames with nothing
// to paint, touch dispatch through a deep tree, loading two 2048 x 2048 atlases.
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace kp;

namespace {

// The radius of 10 matches the 10-unit margins of the 9-slice grid in Scene, so the rounded
// corners fall wholly in the cells that are not stretched.
TexturePtr panelTexture()
{
    QImage img(50, 50, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xED, 0xED, 0xED));
    p.setPen(QColor(0xCF, 0xD1, 0xD2));
    p.drawRoundedRect(QRectF(1, 1, 48, 48), 10, 10);
    // Ends the painter before the image is handed on, so the drawing is finished and nothing still
    // holds the pixels.
    p.end();
    return Texture::fromImage(img);
}

// About 300 objects: header, 40 text fields, 9-slice rows of a list, icons.
struct Scene {
    // Members are initialised in this order before the constructor body runs, so the engine and
    // the screen both exist when setRoot() joins them. They are destroyed in reverse, the engine
    // last.
    Engine engine{720, 1280};
    SpritePtr screen = std::make_shared<Sprite>();
    QuadPtr marker;
    // Counts what goes through add(): four objects before the rows, 42 rows of seven (the row
    // itself included) and the marker, 4 + 294 + 1 = 299. The root is not counted.
    int objects = 0;

    Scene()
    {
        engine.setRoot(screen);
        // The scene is laid out 640 units wide and scaled by 1.125 to 720 pixels. The background's
        // 1138 units become 1280.25, just enough to cover the height.
        screen->setScale(720.0 / 640.0);
        auto add = [&](DisplayObjectPtr o, DisplayObjectContainer& into) {
            into.addChild(o);
            ++objects;
        };
        auto bg = std::make_shared<Quad>(640, 1138, 0xF0F0F0);
        // The background is opaque and covers the screen, so it needs no blending with what lies
        // under it.
        bg->setBlendMode(BlendMode::NONE);
        add(bg, *screen);
        add(std::make_shared<Quad>(640, 88, 0x3B9EE3), *screen);
        auto title = std::make_shared<TextField>(640, 88, "第一单元 Hello", "", 30, 0xFFFFFF);
        title->setAlign(TextField::CENTER);
        add(title, *screen);
        const auto panel = panelTexture();
        const auto icon = Texture::fromColor(64, 64, qRgb(0x5E, 0xCF, 0xB9));
        auto list = std::make_shared<Sprite>();
        list->setY(132);
        // The rows start 118 units apart, so only rows 0 to 7 begin inside the 920-unit clip (7 *
        // 118 = 826, 8 * 118 = 944). The others stay in the tree and are there for the engine to
        // deal with at each paint.
        list->setClipRect(QRectF(0, 0, 640, 920));
        add(list, *screen);
        for (int i = 0; i < 42; ++i) {
            auto row = std::make_shared<Sprite>();
            row->setY(i * 118.0);
            auto skin = std::make_shared<Scale9Image>(panel, QRectF(10, 10, 30, 30));
            skin->setWidth(640);
            skin->setHeight(120);
            add(skin, *row);
            auto text = std::make_shared<TextField>(520, 0);
            text->setStyleSheet(".green{color:#5ECFB9;} .red{color:#FD576E;} .big{font-size:36pt;}");
            text->setHtmlText("<span class='big'><span class='green'>Good </span><span class='red'>morning,</span> "
                              "Miss Li. 早上好 " + std::to_string(i) + "</span>");
            text->setWordWrap(true);
            text->setPosition(30, 30);
            add(text, *row);
            auto badge = std::make_shared<Image>(icon);
            badge->setPosition(555, 20);
            add(badge, *row);
            add(std::make_shared<Quad>(80, 4, 0xCFD1D2), *row);
            add(std::make_shared<Quad>(4, 80, 0xCFD1D2), *row);
            add(std::make_shared<Quad>(30, 30, 0x3B9EE3), *row);
            add(row, *list);
        }
        // Added last, so it lies over everything else and its moves are visible wherever it goes.
        marker = std::make_shared<Quad>(10, 10, 0xFF0000);
        add(marker, *screen);
    }
};

void BM_PaintTypicalScreen(benchmark::State& state)
{
    Scene scene;
    QImage target(720, 1280, QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends this painter before the loop opens its own on the same image.
        QPainter warm(&target); // text and slices rasterise once
        scene.engine.render(warm);
    }
    double x = 0;
    for (auto _ : state) {
        scene.marker->setX(x = x > 600 ? 0 : x + 1); // something changed: a full paint
        QPainter p(&target);
        scene.engine.render(p);
    }
    state.counters["objects"] = scene.objects;
    state.counters["draws"] = scene.engine.lastDrawCount();
}
BENCHMARK(BM_PaintTypicalScreen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The counterpart to the warmed-up paint above: each pass gets a new scene, so the timing includes
// the first rasterising of text and slices. Building and destroying the scene are kept out of it.
void BM_PaintFirstTime(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        QImage target(720, 1280, QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();
        QPainter p(&target);
        scene->engine.render(p);
        // Ended inside the timed part, so work the painter leaves until its end is counted too.
        p.end();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaintFirstTime)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The screen's frame after one change, as the window paints it: only the
// damaged pixels, from the whole tree clipped to them. Changes: a marker
// moves; a row's text changes; the list scrolls a pixel (all of it repaints).
void BM_PaintFrameAfterAChange(benchmark::State& state)
{
    Scene scene;
    scene.engine.paintFrame(); // text and slices rasterise once
    // The casts are unchecked and rest on the order in which Scene adds its children: background
    // 0, header 1, title 2, list 3; in a row, skin 0 and text 1. Reordering Scene means changing
    // these indexes.
    auto* list = static_cast<Sprite*>(scene.screen->getChildAt(3));
    auto* firstRow = static_cast<Sprite*>(list->getChildAt(0));
    auto* text = static_cast<TextField*>(firstRow->getChildAt(1));
    double x = 0;
    int n = 0;
    long pixels = 0;
    for (auto _ : state) {
        // Each case makes a real change on every pass: the marker moves, the text gets a new
        // number, and the list swaps between 132 and 131 so that it never drifts away from its
        // place.
        switch (state.range(0)) {
        case 0: scene.marker->setX(x = x > 600 ? 0 : x + 1); break;
        case 1: text->setText(std::to_string(++n) + " Good morning"); break;
        default: list->setY(list->y() == 132 ? 131 : 132); break;
        }
        // paintFrame() returns the rectangles it painted; their areas are added up so that the
        // counter shows how much of the 921600-pixel screen a change costs.
        for (const QRect& r : scene.engine.paintFrame())
            pixels += long(r.width()) * r.height();
    }
    // The lower bound of 1 keeps the division valid should no pass have run.
    state.counters["pixelsPerPaint"] = static_cast<double>(pixels) / std::max<benchmark::IterationCount>(1, state.iterations());
    state.counters["draws"] = scene.engine.lastDrawCount();
}
BENCHMARK(BM_PaintFrameAfterAChange)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A second of frames on a screen where nothing changes: no paint at all.
void BM_IdleFramesPaintNothing(benchmark::State& state)
{
    // The scheduler is shared by the whole process, so tasks left by an earlier benchmark would
    // run in the timed advance. It is cleared before the engine starts, not after.
    Scheduler::instance().reset();
    Scene scene;
    int paints = 0;
    // Plays the part of the window. Only paints asked for through this handler are counted, so the
    // direct paintFrame() below, which uses up the first full paint, leaves the count at 0.
    scene.engine.setRepaintHandler([&] {
        scene.engine.paintFrame();
        ++paints;
    });
    scene.engine.paintFrame();
    scene.engine.start();
    for (auto _ : state)
        Scheduler::instance().advance(1000);
    // A total over all passes, not a mean: it stays 0 as long as the engine asks for no repaint.
    state.counters["paints"] = paints;
    // The handler refers to locals of this function, so the engine is stopped and the scheduler
    // cleared before they go out of scope.
    scene.engine.stop();
    Scheduler::instance().reset();
}
BENCHMARK(BM_IdleFramesPaintNothing)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Began and ended on a leaf 40 containers deep, a listener on every level.
void BM_TouchDispatchDeepTree(benchmark::State& state)
{
    Engine engine(720, 1280);
    auto top = std::make_shared<Sprite>();
    engine.setRoot(top);
    // A plain pointer is enough: each level is held by its parent in the tree, and top by this
    // function, after the local next has gone.
    DisplayObjectContainer* level = top.get();
    int heard = 0;
    for (int depth = 0; depth < 40; ++depth) {
        for (int s = 0; s < 4; ++s) { // siblings the hit test must pass over
            auto other = std::make_shared<Quad>(5, 5);
            other->setPosition(600, 1200);
            level->addChild(other);
        }
        auto next = std::make_shared<Sprite>();
        // Forty shifts of one unit put the leaf at (40, 40), covering 40 to 140, so the touch at
        // (60, 60) hits it at its own (20, 20). The siblings, out near (600, 1200), are missed.
        next->setPosition(1, 1);
        next->addEventListener(Event::TOUCH, [&heard](Event&) { ++heard; });
        level->addChild(next);
        level = next.get();
    }
    auto leaf = std::make_shared<Quad>(100, 100);
    level->addChild(leaf);
    for (auto _ : state) {
        engine.handleTouch(0, TouchPhase::BEGAN, {60, 60});
        engine.handleTouch(0, TouchPhase::ENDED, {60, 60});
    }
    // Each pass sends two touches, hence the 2. The figure is 40 when the listener on every level
    // hears both phases.
    state.counters["listenersPerTouch"] = static_cast<double>(heard) / (2.0 * state.iterations());
}
BENCHMARK(BM_TouchDispatchDeepTree)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Two 2048 x 2048 atlases of 1024 regions each, through the asset manager;
// the argument is the atlases' scale (2: twice the pixels a point, as the app ships).
void BM_LoadTwoAtlases(benchmark::State& state)
{
    // The atlas files are written once, before the timed loop, and go with the folder when the
    // function returns.
    QTemporaryDir dir;
    for (int a = 0; a < 2; ++a) {
        QImage img(2048, 2048, QImage::Format_ARGB32);
        QPainter p(&img);
        std::string xml = "<TextureAtlas imagePath=\"atlas" + std::to_string(a) + ".png\" scale=\"" +
                          std::to_string(state.range(0)) + "\">";
        for (int i = 0; i < 1024; ++i) {
            // 32 regions a row fill the 2048 pixels exactly. Region 33, for example, is at column
            // 1, row 1: x 64, y 64.
            const int x = (i % 32) * 64, y = (i / 32) * 64;
            p.fillRect(x, y, 64, 64, QColor::fromHsv((i * 7 + a * 90) % 360, 200, 230));
            p.drawText(x + 10, y + 40, QString::number(i));
            xml += "<SubTexture name=\"a" + std::to_string(a) + "-" + std::to_string(i) + "\" x=\"" + std::to_string(x) +
                   "\" y=\"" + std::to_string(y) + "\" width=\"64\" height=\"64\"/>";
        }
        p.end();
        img.save(dir.path() + "/atlas" + QString::number(a) + ".png");
        QFile f(dir.path() + "/atlas" + QString::number(a) + ".xml");
        // The file is closed and flushed when f goes out of scope at the end of this pass, so it
        // is complete before loading starts.
        f.open(QIODevice::WriteOnly);
        f.write((xml + "</TextureAtlas>").c_str());
    }
    for (auto _ : state) {
        // A cleared scheduler and a new manager on each pass, so no pass gains from textures
        // loaded by the one before.
        Scheduler::instance().reset();
        AssetManager am;
        for (int a = 0; a < 2; ++a) {
            am.enqueue(dir.path() + "/atlas" + QString::number(a) + ".xml");
            am.enqueue(dir.path() + "/atlas" + QString::number(a) + ".png");
        }
        bool done = false;
        am.loadQueue([&](double r) { done = r == 1.0; });
        // Loading goes forward as the manual clock is moved, so the loop steps it until the
        // callback has reported exactly 1.0.
        while (!done)
            Scheduler::instance().advance(1);
        // Looks at the last region of the second atlas. Width is in points: at scale 2 the 64
        // pixels make 32 points, and 32 * 2 is 64 again.
        if (am.getTexture("a1-1023")->width() * state.range(0) != 64)
            state.SkipWithError("atlas texture has the wrong size");
    }
    Scheduler::instance().reset();
}
BENCHMARK(BM_LoadTwoAtlases)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // No widgets are used here, so the lighter QGuiApplication is enough; it must exist before
    // images and text are painted.
    QGuiApplication app(argc, argv);
    Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
