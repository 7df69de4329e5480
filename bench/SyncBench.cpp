// One synchronisation end to end on loopback against keltura-service: 10 000
// changed rows come down (made by another device of the pupil) and 10 000 go up,
// across the four log tables: download, merge, upload, stamping.
#include "app/ane/Network.h"
#include "app/controller/SyncController.h"
#include "app/event/ServiceEvent.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/model/ModelBase.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/model/Statement.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Sprite.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"
#include "service/ServiceProcess.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <string>

using kp::Value;

namespace {

// Each of the four tables gets this many rows per side, so one direction carries 4 * 2500 = 10
// 000.
constexpr int ROWS_PER_TABLE = 2500; // four tables: 10 000 rows each way

// Stands in for the native network extension: "isConnected" is answered with true, and every other
// call gets an empty Value.
class Connected : public kp::NativeExtension {
public:
    Value call(const std::string& name, const std::vector<Value>&) override
    {
        return name == "isConnected" ? Value(true) : Value();
    }
};

// Pumps the Qt event loop on this thread until the condition holds or the time is up. Sleeping
// instead would stop queued events and network replies from being delivered. The condition is
// asked once more at the end, so the result tells whether it holds now, not whether time ran out.
bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// Turns an event-driven service call into a blocking one. The listener is added before the call,
// so an answer dispatched during the call itself is caught too. An event whose data is null looks
// the same as no event: the wait runs to its limit and null is returned.
Value answerOf(const char* type, const std::function<void()>& call)
{
    Value answer;
    auto id = Messager::getInstance().addEventListener(type, [&](AppEvent& e) { answer = e.data; });
    call();
    waitFor([&] { return !answer.is_null(); });
    // The listener holds a reference to the local answer, so it has to go before this function
    // returns.
    Messager::getInstance().removeEventListener(type, id);
    return answer;
}

// Rows of one device, ids from `base` on.
Value rowsFor(int base, int createTime)
{
    // The two sides use bases 100000 and 200000, giving ids 100000 to 102499 and 200000 to 202499.
    // They never overlap, so the merge has to keep both sets and no row replaces another.
    Value course = Value::array(), day = Value::array(), sentence = Value::array(), unit = Value::array();
    for (int i = 0; i < ROWS_PER_TABLE; ++i) {
        const int id = base + i;
        course.push_back({{"courseId", id}, {"unitId", id / 10}, {"bookId", 1}, {"score", 70}, {"bestScore", 80},
            {"listen", 3}, {"record", 2}, {"progress", 100}, {"createTime", createTime}});
        day.push_back({{"courseId", id}, {"unitId", id / 10}, {"bookId", 1}, {"courseName", "Lesson"},
            {"coursePage", "P1"}, {"listen", 3}, {"record", 2}, {"score", 70}, {"createTime", createTime}});
        sentence.push_back({{"courseId", id / 10}, {"sentenceId", id}, {"listen", 3}, {"record", 2}, {"score", 70},
            {"createTime", createTime}});
        unit.push_back({{"unitId", id}, {"bookId", 1}, {"progress", 50}, {"score", 70}, {"createTime", createTime}});
    }
    return {{"courseLog", course}, {"courseLogDay", day}, {"sentenceLog", sentence}, {"unitLog", unit}};
}

// The device's own changed rows, written straight into its file.
void fillDevice(const std::string& path, int pupil, const Value& rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // One transaction around all inserts; otherwise SQLite would commit each of the 10 000 rows on
    // its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // Pairs the field name used in the service's data with the name of the table in the device's
    // database.
    const std::pair<const char*, const char*> tables[] = {{"courseLog", "course_log"}, {"courseLogDay", "course_log_day"},
        {"sentenceLog", "sentence_log"}, {"unitLog", "unit_log"}};
    for (const auto& [field, table] : tables)
        for (const Value& row : rows[field]) {
            // The JSON keys double as column names, so a key added in rowsFor must exist as a
            // column. studentId is not in the rows and is put in front: a unitLog row with five
            // fields gives six columns and six marks.
            std::string cols = "studentId", marks = "?";
            for (const auto& [k, v] : row.items()) {
                cols += ", " + k;
                marks += ", ?";
            }
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, (std::string("INSERT INTO ") + table + " (" + cols + ") VALUES (" + marks + ")").c_str(),
                -1, &st, nullptr);
            int i = 1;
            // Binding follows the order of the column list: the pupil first, then the fields in
            // the same iteration order as above.
            sqlite3_bind_int(st, i++, pupil);
            // The text comes from a temporary string that dies at the end of the statement, so
            // SQLITE_TRANSIENT is needed to make SQLite take its own copy.
            for (const auto& [k, v] : row.items())
                if (v.is_string())
                    sqlite3_bind_text(st, i++, v.get<std::string>().c_str(), -1, SQLITE_TRANSIENT);
                else
                    sqlite3_bind_int64(st, i++, v.get<long long>());
            sqlite3_step(st);
            sqlite3_finalize(st);
        }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Everything up to the loop is set-up, done again for each repetition with a service process of
// its own. Inside the loop only the synchronisation is timed; registering the pupil, seeding both
// sides and checking the result happen while the clock is paused.
void BM_SyncTenThousandRowsEachWay(benchmark::State& state)
{
    kp::Log::setQuiet(true);
    servicetest::ServiceProcess service;
    if (!service.running()) {
        state.SkipWithError("keltura-service did not start");
        return;
    }
    // The service's address is known only once it runs, so the gateway setting is filled in here,
    // ahead of ServiceManager::init.
    kp::Settings::set(kp::Settings::GATEWAY, service.base().toStdString());
    kp::ExtensionRegistry::registerNative(Network::EXTENSION_ID, [](const std::string&) { return std::make_unique<Connected>(); });
    Network::reset();
    ServiceManager::init();

    Framework::scale = 1;
    Framework::enabledWidth = 640;
    Framework::enabledHeight = 920;
    Framework::assetManager = std::make_shared<kp::AssetManager>();
    for (const char* f : {"asset/ui.xml", "asset/ui.png", "asset/animation.xml", "asset/animation.png"})
        Framework::assetManager->enqueue(QString(KELTURA_APP_DIR "/") + f);
    // Loading reports its progress through the scheduler, which is advanced by hand here: at most
    // 100 steps of 16, ending early once the ratio reaches 1.0.
    bool loaded = false;
    Framework::assetManager->loadQueue([&](double r) { loaded = r == 1.0; });
    for (int i = 0; i < 100 && !loaded; ++i)
        kp::Scheduler::instance().advance(16);
    AnimationManager::init();
    kp::Engine engine(640, 920);
    engine.makeCurrent();
    auto root = std::make_shared<kp::Sprite>();
    engine.setRoot(root);
    // PopupManager gets a plain pointer to the root, which this function owns; the reset at the
    // end comes before the root is destroyed.
    PopupManager::init(root.get());

    auto model = std::make_shared<ModelBase>();
    model->vo = std::make_shared<VoBase>();
    // One controller serves all rounds, so each round has to leave it back in the Idle phase.
    SyncController controller(model);
    QTemporaryDir dir;
    // Read once, so that the row times, TimeUtil and Statement agree for the whole run.
    const int now = static_cast<int>(QDateTime::currentSecsSinceEpoch());
    TimeUtil::setNow(now);
    // Numbers both the pupil's name and the database file. With now = 1767225600 the first pupil
    // is "bench25600r0" and the file is device0.db.
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new pupil each round; the other device's rows reach the service first.
        Value reg = answerOf(ServiceEvent::REGISTER_COMPLETE,
            [&] { ServiceManager::register_("bench" + std::to_string(now % 100000) + "r" + std::to_string(round), "Pw-Bench-1"); });
        const int pupil = reg["results"].value("id", 0);
        answerOf(ServiceEvent::SYNCHRONIZE_UP_COMPLETE, [&] { ServiceManager::synchronizeUp(pupil, rowsFor(100000, now - 60)); });
        const std::string path = dir.filePath("device" + QString::number(round++) + ".db").toStdString();
        QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", QString::fromStdString(path));
        // QFile::copy also copies the permissions, so a read-only original would give a database
        // that refuses the inserts.
        QFile::setPermissions(QString::fromStdString(path), QFile::ReadOwner | QFile::WriteOwner);
        fillDevice(path, pupil, rowsFor(200000, now));
        DataAccess::setDatabasePath(path);
        // Statement is a singleton and keeps its values between rounds, so pupil and times are set
        // anew each time.
        Statement& s = Statement::getInstance();
        s.studentId = pupil;
        s.syncTime = 0;
        s.localTime = now;
        bool done = false;
        // Reaching Idle only says that the controller has stopped; this event is what the
        // benchmark takes as the sign of success.
        auto ok = Messager::getInstance().addEventListener("dontNeed", [&](AppEvent&) { done = true; });
        state.ResumeTiming();

        controller.synchronize();
        waitFor([&] { return controller.phase() == SyncController::Phase::Idle; });

        state.PauseTiming();
        Messager::getInstance().removeEventListener("dontNeed", ok);
        // Counts stamped rows from both sides: 2500 downloaded plus 2500 of the device's own make
        // 5000. The own rows were inserted without a syncTime, so they count only after being
        // stamped. A wait that timed out shows up here as well.
        Value merged = DataAccess().execute({"SELECT count(*) AS n FROM sentence_log WHERE syncTime > 0"}).rows;
        if (!done || merged[0]["n"] != 2 * ROWS_PER_TABLE)
            state.SkipWithError("the synchronisation did not succeed");
        PopupManager::clearAll();
        state.ResumeTiming();
    }
    PopupManager::reset();
    AnimationManager::reset();
    state.counters["rows_each_way"] = 4 * ROWS_PER_TABLE;
}
// Real time is used because much of the work happens in the service process, whose CPU time is not
// counted here. Each of the five repetitions runs a single synchronisation, and only the
// aggregates are printed.
BENCHMARK(BM_SyncTenThousandRowsEachWay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this must come first. The
    // offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
