/*
 * Runs real synchronisations between two databases of one pupil through a service process, and
 * lets a test look at the rows, the requests and the popups that result. A usual round is use() to
 * choose a device, practise() to add a local change, sync() to run to the end, then rows(),
 * callsOf() or alerts() to inspect. Statement holds the times of the device in use, and use()
 * moves them in and out. Requests need the Qt event loop, which waitFor() drives, while the app's
 * time stays fixed at the value taken in SetUp().
 */
#pragma once
// A synchronisation test bench: keltura-service on loopback with one registered
// pupil, two devices of that pupil (a database file each, switched by use()),
// the popup manager on a headless engine with the real atlases, a network side
// that can be switched off and a device-services side that records its calls.
#include "support/AppStart.h"
#include "app/ane/ExpandFlexExtension.h"
#include "app/ane/Network.h"
#include "app/controller/SyncController.h"
#include "app/event/ServiceEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/component/common/WaitingPopup.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/model/ModelBase.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/model/Statement.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"
#include "service/ServiceProcess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace synctest {

using kp::Value;

inline bool& connected()
{
    // Read anew at each "isConnected" call, so a test can cut or restore the network in the middle
    // of a run. Being static it outlives a test, which is why SetUp() turns it on again.
    static bool on = true;
    return on;
}
inline std::vector<std::string>& expandCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

class FakeNetwork : public kp::NativeExtension {
public:
    Value call(const std::string& name, const std::vector<Value>&) override
    {
        return name == "isConnected" ? Value(connected()) : Value();
    }
};
class FakeExpand : public kp::NativeExtension {
public:
    Value call(const std::string& name, const std::vector<Value>&) override
    {
        expandCalls().push_back(name);
        return nullptr;
    }
};

// Runs one statement with its values bound to the question marks in order. Strings are bound as
// text and other values as 64-bit integers, so fractions and nulls cannot be stored through it.
inline void exec(const std::string& path, const std::string& sql, const std::vector<Value>& values = {})
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db) << " in " << sql;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i].is_string())
            sqlite3_bind_text(st, static_cast<int>(i + 1), values[i].get<std::string>().c_str(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(st, static_cast<int>(i + 1), values[i].get<long long>());
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // SQLITE_DONE is the result of a statement that returns no rows; a SELECT that finds one would
    // fail here. Statement and connection are released first, because ASSERT returns.
    ASSERT_EQ(rc, SQLITE_DONE) << sql;
}

// One device of the pupil: its database file and its app state's two times.
struct Device {
    std::string path;
    // Both times are out of date while the device is in use: the live values are then in
    // Statement, and use() writes them back here on the next switch.
    int syncTime = 0;
    int localTime = 0;
};

// A screen's controller, as the unit map's: its model's value object holds the app state.
struct Controller : SyncController {
    Controller() : SyncController(model())
    {
        // The button has to exist before tap(), which rotates it without a check.
        syncBtn = std::make_shared<SyncButton>(std::make_shared<kp::Quad>(40, 40), nullptr);
    }
    static std::shared_ptr<ModelBase> model()
    {
        auto m = std::make_shared<ModelBase>();
        // Without a value object here the controller's model would have no app state to work on.
        m->vo = std::make_shared<VoBase>();
        return m;
    }
    // As the sync buttons do: start, then turn the button.
    void tap()
    {
        synchronize();
        syncBtn->rotate();
    }
};

class SyncFixture : public ::testing::Test {
protected:
    // The order matters. The zone is set before the service process starts, and the gateway
    // address before the first request. The pupil is registered before the devices are made,
    // because their student rows carry the id that the service returned.
    void SetUp() override
    {
        setenv("TZ", "CST-8", 1); // local days that are not UTC days; the service inherits it
        tzset();
        support::freshProcess();
        support::phoneFramework();
        ASSERT_TRUE(Framework::assetManager->getTexture("rect-white-round-border")) << "atlases not built";

        connected() = true;
        expandCalls().clear();
        kp::ExtensionRegistry::registerNative(ExpandConfigId, [](const std::string&) { return std::make_unique<FakeExpand>(); });
        kp::ExtensionRegistry::registerNative(Network::EXTENSION_ID,
            [](const std::string&) { return std::make_unique<FakeNetwork>(); });
        ExpandFlexExtension::reset();
        Network::reset();
        engine = std::make_unique<kp::Engine>(720, 1280);
        engine->makeCurrent();
        root = std::make_shared<kp::Sprite>();
        engine->setRoot(root);
        PopupManager::init(root.get());

        // Taken once from the real clock and then held, so every time stamp derived from it within
        // a test is equal.
        now = static_cast<int>(QDateTime::currentSecsSinceEpoch());
        TimeUtil::setNow(now);
        service = std::make_unique<servicetest::ServiceProcess>();
        ASSERT_TRUE(service->running());
        kp::Settings::set(kp::Settings::GATEWAY, service->base().toStdString());
        ServiceManager::init();
        pupil = registerPupil();
        ASSERT_GT(pupil, 0);
        a = makeDevice("a");
        b = makeDevice("b");
        use(a);
        // Capture starts after registration and device set-up, so a test's log checks are not met
        // by lines from those steps.
        kp::Log::startCapture();
        Messager& bus = Messager::getInstance();
        dontNeedId = bus.addEventListener(SynchronizeEvent::DONT_NEED, [this](AppEvent&) { ++dontNeed; });
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        Messager::getInstance().removeEventListener(SynchronizeEvent::DONT_NEED, dontNeedId);
        // The service stops first, and the pump after it lets open requests end while popups,
        // engine and extensions still exist. The popup manager is reset before the stage is
        // emptied and the engine destroyed.
        service.reset();
        waitFor([] { return false; }, 100);
        PopupManager::reset();
        engine->stage().removeChildren(0, -1, true);
        engine.reset();
        ExpandFlexExtension::reset();
        Network::reset();
        kp::ExtensionRegistry::unregisterNative(ExpandConfigId);
        kp::ExtensionRegistry::unregisterNative(Network::EXTENSION_ID);
        TimeUtil::resetNow();
        support::freshProcess();
        unsetenv("TZ");
        tzset();
    }

    static constexpr const char* ExpandConfigId = "com.tavrin.Expand.ExpandFlexExtension";

    static bool waitFor(const std::function<bool()>& done, int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    int registerPupil()
    {
        Value answer;
        auto id = Messager::getInstance().addEventListener(ServiceEvent::REGISTER_COMPLETE,
            [&](AppEvent& e) { answer = e.data; });
        // The name uses the last five digits of the time without leading zeros: 1767000500 gives
        // "pupil500".
        ServiceManager::register_("pupil" + std::to_string(now % 100000), "Pw-Sync-1");
        waitFor([&] { return !answer.is_null(); });
        // The listener writes to a local variable, so it must be off the bus before this function
        // returns, also when no answer came.
        Messager::getInstance().removeEventListener(ServiceEvent::REGISTER_COMPLETE, id);
        // No answer, or one without an id, becomes 0, which SetUp() rejects.
        return answer.is_object() ? answer["results"].value("id", 0) : 0;
    }

    Device makeDevice(const char* name)
    {
        Device d;
        d.path = dirs.filePath(QString(name) + ".db").toStdString();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", QString::fromStdString(d.path)));
        QFile::setPermissions(QString::fromStdString(d.path), QFile::ReadOwner | QFile::WriteOwner);
        // The shipped file's own records are removed, so both devices start with the pupil's row
        // alone and what appears later comes from the test or from a synchronisation.
        for (const char* t : {"student", "course_log", "course_log_day", "sentence_log", "unit_log"})
            exec(d.path, std::string("DELETE FROM ") + t);
        exec(d.path, "INSERT INTO student (id, username) VALUES (?, 'pupil')", {pupil});
        return d;
    }
    // Makes the device the current one; its times go into the app state.
    void use(Device& d)
    {
        // The outgoing device's times are saved before the new ones are loaded. If a has reached
        // syncTime 500, use(b) puts 500 into a and loads b's 0, and a later use(a) brings 500
        // back. The first call has no device to save. Other fields of Statement, apart from the
        // pupil's id, are left as they are.
        if (current) {
            current->syncTime = Statement::getInstance().syncTime;
            current->localTime = Statement::getInstance().localTime;
        }
        current = &d;
        DataAccess::setDatabasePath(d.path);
        Statement& s = Statement::getInstance();
        s.studentId = pupil;
        s.syncTime = d.syncTime;
        s.localTime = d.localTime;
    }
    // The device's rows, raw.
    Value rows(const std::string& sql, std::vector<Value> values = {}) const
    {
        Value r = DataAccess().execute({sql, std::move(values)}).rows;
        return r.is_null() ? Value::array() : r;
    }
    // Local practice: a changed row, as the record keeping writes it.
    void practise(const char* table, const Value& row)
    {
        // A row {"id": 7, "n": 3} becomes "(id, n, studentId) VALUES (?, ?, ?)" with the pupil's
        // id bound last. The row needs at least one column, since the studentId part starts with a
        // comma, and must not name studentId itself. Table and column names go into the SQL as
        // they are.
        std::string cols, marks;
        std::vector<Value> values;
        for (const auto& [k, v] : row.items()) {
            cols += (cols.empty() ? "" : ", ") + k;
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(v);
        }
        cols += ", studentId";
        marks += ", ?";
        values.push_back(pupil);
        exec(current->path, std::string("INSERT INTO ") + table + " (" + cols + ") VALUES (" + marks + ")", values);
        // Moves the local time in the app state, as a change on the device would; the student row
        // in the database is not touched.
        Statement::getInstance().localTime = now;
    }
    // Runs a synchronisation to its end; true when it ended in success (it
    // announced "dontNeed"), false on a failure end or no end within the time.
    bool sync(Controller& c)
    {
        // Idle is reached after a failure as well, so the phase alone proves nothing. The counter
        // must also have risen since this point, because it keeps the successes of earlier runs.
        const int successes = dontNeed;
        c.tap();
        return waitFor([&] { return c.phase() == SyncController::Phase::Idle; }) && dontNeed > successes;
    }
    // Gives the arguments in the order in which the service lists its calls, and an empty array if
    // the method was not called.
    Value callsOf(const std::string& method) const
    {
        Value out = Value::array();
        for (const auto& call : service->calls())
            if (call["method"] == method)
                out.push_back(call["argument"]);
        return out;
    }
    std::vector<std::string> alerts() const
    {
        std::vector<std::string> out;
        // Looks at the direct children of the stage, so a popup nested deeper would not be found.
        for (const auto& child : engine->stage().children())
            if (auto* p = dynamic_cast<AlertPopup*>(child.get()))
                out.push_back(p->messageText()->text());
        return out;
    }
    int waitingPopups() const
    {
        int n = 0;
        for (const auto& child : engine->stage().children())
            n += dynamic_cast<WaitingPopup*>(child.get()) != nullptr;
        return n;
    }
    void closeAlerts() { PopupManager::clearAll(); }

    QTemporaryDir dirs;
    std::unique_ptr<kp::Engine> engine;
    std::shared_ptr<kp::Sprite> root;
    std::unique_ptr<servicetest::ServiceProcess> service;
    int now = 0;
    int pupil = 0;
    Device a, b;
    // Points at a or b, which live as long as the fixture. It is null until the first use(), and
    // practise() needs it set.
    Device* current = nullptr;
    int dontNeed = 0;
    Messager::Id dontNeedId = 0;
};

} // namespace synctest
