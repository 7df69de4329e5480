// Unit map costs: a showing's rebuild of 40 unit rows with the first unit reopened
// (20 courses read from its map.xml), and one accordion open and close.
#include "app/controller/UnitController.h"
#include "app/data/ContentFolder.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/model/Statement.h"
#include "app/model/UnitModel.h"
#include "app/view/UnitView.h"
#include "app/view/element/UnitItem.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AppAssets.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace {

// The screen set-up shared by both benchmarks: a temporary store with its own database, an engine
// and a live unit view. If ok is false the view may be null, so callers check it before touching
// anything else.
struct App {
    App()
    {
        const QString db = store.filePath("1.5.0.db");
        ok = loadAppAssets("rect-white-border") && QFile::copy(KELTURA_APP_DIR "/1.5.0.db", db);
        if (!ok)
            return;
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(db.toStdString());
        Framework::storeDir = store.path().toStdString();
        ContentFolder::setStoreDir(Framework::storeDir);
        // Forty units with ids 9000 to 9039 in book 99; the comma goes in front of every row but
        // the first.
        std::string sql = "INSERT INTO unit (id, bookId, name, page) VALUES ";
        for (int i = 0; i < 40; ++i)
            sql += std::string(i ? "," : "") + "(" + std::to_string(9000 + i) + ", 99, 'Unit " + std::to_string(i) + "', '')";
        sqlite3* h = nullptr;
        ok = sqlite3_open(db.toStdString().c_str(), &h) == SQLITE_OK &&
             sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
        // The first unit is downloaded, with 20 courses.
        const QString folder = QString::fromStdString(ContentFolder::unitFolder(1, 99, 9000));
        QDir().mkpath(folder);
        QFile map(folder + "/map.xml");
        ok = ok && map.open(QIODevice::WriteOnly);
        map.write("<data>");
        // The ids run from 1 to 20, the names from "Course 0" to "Course 19".
        for (int i = 0; i < 20; ++i)
            map.write(QByteArray("<item id=\"") + QByteArray::number(i + 1) + "\" name=\"Course " + QByteArray::number(i) +
                      "\" page=\"P1\"/>");
        map.write("</data>");
        // Closing flushes the buffered text, so the whole list is on disk before the view is
        // created.
        map.close();
        Statement& s = Statement::getInstance();
        s.studentId = 7;
        s.curriculumId = 1;
        s.bookId = 99;
        s.unitId = 9000;
        UiManager::font = "sans";
        AnimationManager::init();
        engine.makeCurrent();
        engine.setRoot(root);
        engine.start();
        UiManager::init(root.get());
        PopupManager::init(root.get());
        model = std::make_shared<UnitModel>();
        view = std::make_shared<UnitView>(model, std::make_shared<UnitController>(model));
        root->addChild(view);
    }
    // Members are destroyed in reverse order: the view and model go before the root and engine,
    // and the temporary folder goes last.
    QTemporaryDir store;
    kp::Engine engine{720, 1280};
    std::shared_ptr<kp::Sprite> root = std::make_shared<kp::Sprite>();
    std::shared_ptr<UnitModel> model;
    std::shared_ptr<UnitView> view;
    bool ok = false;
};

// Built on the first call and then kept. A global object would be constructed before main has
// created the QApplication that the engine and assets need.
App& app()
{
    static App a;
    return a;
}

// Times a full cycle: dropping the old rows, building the new ones and painting them. The rendered
// image is passed to DoNotOptimize so that the compiler cannot discard the result.
void BM_UnitMapShowing(benchmark::State& state)
{
    App& a = app();
    if (!a.ok)
        return state.SkipWithError("application folder not built");
    for (auto _ : state) {
        a.view->clean();
        a.view->update();
        benchmark::DoNotOptimize(a.engine.renderToImage());
    }
    // Taken from the last showing: 40 unit rows plus the 20 courses of the open unit should give
    // 60.
    state.counters["rows"] = double(a.view->unitItems().size() + a.view->courseItems().size());
}
BENCHMARK(BM_UnitMapShowing)->Unit(benchmark::kMillisecond);

// The view is rebuilt once, outside the loop, which leaves the first unit open. Each iteration
// taps twice and so ends in the state it began in; the reported time covers the pair.
void BM_AccordionOpenAndClose(benchmark::State& state)
{
    App& a = app();
    if (!a.ok)
        return state.SkipWithError("application folder not built");
    a.view->clean();
    a.view->update();
    UnitItem& first = *a.view->unitItems().front();
    for (auto _ : state) {
        a.engine.tap(first); // closes (the showing opened it)
        a.engine.tap(first); // opens again
    }
    if (!first.isOpen() || a.view->courseItems().size() != 20)
        state.SkipWithError("the taps did not reach the unit row");
}
BENCHMARK(BM_AccordionOpenAndClose)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // An already chosen platform is respected, which allows a run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    kp::Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The App object is static and outlives the QApplication, so its view is released here. The
    // managers were given a plain pointer to its root and are reset while that root still exists.
    app().view.reset();
    PopupManager::reset();
    UiManager::reset();
    return 0;
}
