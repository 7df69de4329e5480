// The start on the manual clock against keltura-service: managers on
// "initComplete", the services 500 ms later, the version check online, the app
// state and first screen offline at once or after "dataReady".
#include "StoreFixture.h"

#include "app/Main.h"
#include "app/StartClass.h"
#include "app/StartUpServices.h"
#include "app/ane/ExpandFlexExtension.h"
#include "app/ane/Network.h"
#include "app/ane/SpeechAne.h"
#include "app/event/ServiceEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/DataManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/event/FrameworkEvent.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/getAppVersion.h"
#include "app/util/DataUtil.h"
#include "extensions/network/NetworkNative.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"
#include "service/ServiceProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpServer>

using kp::Value;
using servicetest::ServiceProcess;

namespace {

// Polls on wall-clock time: Qt events are processed in slices of at most 20 ms until the condition
// holds or `ms` has passed. Nothing here advances the scheduler, so network answers can arrive
// while the start's manual clock stands still. The condition is asked once more at the end, so one
// that came true in the last slice still counts. A condition that is constantly false turns the
// call into a plain pump for `ms`.
bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The device-services side: records each native call with its first text argument.
std::vector<std::string>& expandCalls()
{
    // One list for the process, because the registry creates the extension objects itself and a
    // test has no handle on them. SetUp() clears it.
    static std::vector<std::string> calls;
    return calls;
}
class RecordingExpand : public kp::NativeExtension {
public:
    Value call(const std::string& name, const std::vector<Value>& args) override
    {
        // A call "Loading" whose first argument is the text "x" is recorded as "Loading:x".
        // Without arguments, or with a first argument that is not a string, the bare name is
        // recorded.
        expandCalls().push_back(args.empty() || !args[0].is_string() ? name : name + ":" + args[0].get<std::string>());
        return nullptr;
    }
};
constexpr const char* EXPAND_ID = "com.tavrin.Expand.ExpandFlexExtension";

class StartUpServicesTest : public StoreFixture {
protected:
    // The base set-up runs first because it calls support::freshProcess(); the registrations and
    // listeners below are made after that reset. StartUpServices::install() has to precede
    // addedToStage(), which the tests reach through startToInitComplete().
    void SetUp() override
    {
        StoreFixture::SetUp();
        kx::NetworkNative::registerSide();
        Network::reset();
        expandCalls().clear();
        kp::ExtensionRegistry::registerNative(EXPAND_ID, [](const std::string&) { return std::make_unique<RecordingExpand>(); });
        ExpandFlexExtension::reset();
        StartUpServices::install();
        initListener = Messager::getInstance().addEventListener(FrameworkEvent::INIT_COMPLETE, [this](AppEvent&) {
            initAt = kp::Scheduler::instance().now();
        });
        // Event types are appended in the order of their dispatch, so a comparison with `heard`
        // checks order, count and absence together.
        for (const char* type : {ServiceEvent::CHECK_VERSION_DONE, ServiceEvent::DATA_READY, SynchronizeEvent::NEED,
                 SynchronizeEvent::DONT_NEED})
            busIds.emplace_back(type, Messager::getInstance().addEventListener(type, [this](AppEvent& e) {
                heard.push_back(e.type);
            }));
    }
    // The listeners capture this fixture, so they leave the bus before it is destroyed. Main goes
    // next, then the services, and the event loop is pumped while the managers still exist. The
    // base tear-down comes last.
    void TearDown() override
    {
        for (const auto& [type, id] : busIds)
            Messager::getInstance().removeEventListener(type, id);
        Messager::getInstance().removeEventListener(FrameworkEvent::INIT_COMPLETE, initListener);
        main.reset();
        StartUpServices::reset();
        // Calls left unanswered fail once their server is gone; let them end here.
        waitFor([] { return false; }, 200);
        support::resetManagers();
        kp::ExtensionRegistry::unregisterNative(kx::NetworkNative::EXTENSION_ID);
        kp::ExtensionRegistry::unregisterNative(EXPAND_ID);
        // These hooks are static and would outlast the fixture. The one for the services becomes a
        // function that calls its continuation at once, so a start without StartUpServices does
        // not wait for it.
        StartClass::managers() = {};
        StartClass::services() = [](std::function<void()> done) { done(); };
        StartClass::resetScreenTable();
        StoreFixture::TearDown();
    }
    void offline() { kp::Settings::set(kp::Settings::OFFLINE, "1"); }
    void gatewayAt(const QString& base) { kp::Settings::set(kp::Settings::GATEWAY, base.toStdString()); }

    // Runs the start up to the framework's "initComplete".
    void startToInitComplete()
    {
        main->addedToStage(nullptr);
        // At most 100 steps of 20 ms, that is two seconds of manual time. The listener from
        // SetUp() ends the loop by setting initAt, and the clock may then stand up to one step
        // past it, which advanceTo() allows for by subtracting the current time.
        for (int i = 0; i < 100 && initAt < 0; ++i)
            kp::Scheduler::instance().advance(20);
        // This also catches an event that did not come, since initAt is then still -1. A failing
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_GE(initAt, 1000);
    }
    // To `ms` after "initComplete".
    void advanceTo(std::int64_t ms) { kp::Scheduler::instance().advance(initAt + ms - kp::Scheduler::instance().now()); }
    std::string current() const { return Framework::currentId.value_or(""); }
    static int callsOf(const Value& calls, const std::string& method)
    {
        int n = 0;
        for (const auto& c : calls)
            n += c["method"] == method;
        return n;
    }

    // Built together with the fixture, hence before SetUp() runs. TearDown() resets it by hand so
    // that it is gone before the services and managers are reset.
    std::unique_ptr<Main> main = std::make_unique<Main>();
    Messager::Id initListener = 0;
    std::int64_t initAt = -1;
    std::vector<std::pair<std::string, Messager::Id>> busIds;
    std::vector<std::string> heard;
};

TEST_F(StartUpServicesTest, OfflineTheFirstScreenFollowsAtOnce)
{
    offline();
    // Two values of this row decide the outcome. The empty realname leads to "realnameView", and
    // localTime, 500 above syncTime, makes the start announce "need" instead of "dontNeed".
    exec("INSERT INTO student (id, username, realname, className, schoolId, bookId, syncTime, localTime)"
         " VALUES (12, 'pupil12', '', '（1）班', 3, 2, 1767000000, 1767000500)");
    Cookie("keltura").setValue("studentId", 12);
    startToInitComplete();
    EXPECT_TRUE(QFileInfo(store.filePath("asset/good.mp3")).isFile()) << "the data manager ran on initComplete";
    advanceTo(499);
    EXPECT_EQ(current(), "");
    EXPECT_TRUE(UiManager::isLandingShown());
    // The last millisecond triggers the whole chain inside this one call: offline, no event loop
    // has to run between the services' start and the first screen.
    advanceTo(500);
    EXPECT_EQ(current(), "realnameView");
    EXPECT_FALSE(UiManager::isLandingShown());
    EXPECT_EQ(heard, std::vector<std::string>{"need"});
    EXPECT_TRUE(kp::Log::contains("speech init result:"));
    EXPECT_EQ(Statement::getInstance().studentId, 12);
}

TEST_F(StartUpServicesTest, AStudentTableThatCannotBeReadStillLeavesTheStartScreen)
{
    offline();
    // The stored id 12 makes the start look for a pupil, and the lookup then fails in SQLite. The
    // failure is logged and the start carries on to "startView" with the landing picture gone.
    exec("DROP TABLE student");
    Cookie("keltura").setValue("studentId", 12);
    startToInitComplete();
    advanceTo(500);
    EXPECT_EQ(current(), "startView");
    EXPECT_FALSE(UiManager::isLandingShown());
    EXPECT_TRUE(kp::Log::contains("app state not restored: no such table: student"));
}

TEST_F(StartUpServicesTest, OnlineTheFirstScreenWaitsForTheCatalogueRefresh)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    gatewayAt(service.base());
    Cookie("keltura").setValue("studentId", 12); // no row: row 0 and "startView"
    startToInitComplete();
    advanceTo(500);
    EXPECT_EQ(current(), "") << "the version check is pending";
    EXPECT_TRUE(UiManager::isLandingShown());
    // The clock stays at 500 ms during this wait. What moves the start on is the answer of the
    // service process, which comes in through the Qt event loop.
    ASSERT_TRUE(waitFor([&] { return !current().empty(); }));
    EXPECT_EQ(current(), "startView");
    EXPECT_FALSE(UiManager::isLandingShown());
    // The order is the contract: first the answer to the version check, then the refreshed
    // catalogue, and the app state last. It ends in "dontNeed" because the state is filled from
    // the new row 0.
    EXPECT_EQ(heard, (std::vector<std::string>{"checkVersionDone", "dataReady", "dontNeed"}));
    // Analytics and feedback start at 500 ms; the indicator shows for the check and closes at its answer.
    EXPECT_EQ(expandCalls(), (std::vector<std::string>{"startAnaly:" + kp::Settings::value(kp::Settings::ANALYTICS_KEY),
                                 "onResume", "onPause", "onEvent:StartAnalytics", "FeedbackInit",
                                 "Loading:正在请求服务器", "LoadingClose"}));
    EXPECT_EQ(query("SELECT id FROM student"), Value::parse(R"([{"id":0}])"));
    // The first check against a fresh store refreshed the catalogue and stored its time.
    EXPECT_GT(DataUtil::toInt(kp::KeyValueStore::open(DataManager::STORE)->get(DataManager::TIME)), 0);

    const Value calls = service.calls();
    ASSERT_EQ(callsOf(calls, "Student.get_version"), 1);
    // Index 0 shows that the version check is the first request of the start. The id 12 was put in
    // the cookie and in no student row, so memberId comes from the stored id although the app
    // state ends on row 0.
    EXPECT_EQ(calls[0]["argument"], (Value{{"type", "android"}, {"version_id", getAppVersion()}, {"memberId", 12},
                                        {"applicationId", 256}}));
}

// A service that takes the connection and never answers: the start goes on
// after ten seconds, as without a network.
TEST_F(StartUpServicesTest, AServiceThatNeverAnswersStillLeadsToTheFirstScreen)
{
    // The system completes connections to a listening socket by itself, so the request is sent and
    // then simply stays open.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    gatewayAt("http://127.0.0.1:" + QString::number(silent.serverPort()));
    startToInitComplete();
    advanceTo(500);
    waitFor([] { return false; }, 200); // the request goes out and stays unanswered
    EXPECT_EQ(expandCalls().back(), "Loading:正在请求服务器");
    // The limit runs on the manual clock, so the test does not spend that time for real. One
    // millisecond before it there is still no screen; exactly on it the start continues.
    advanceTo(500 + StartUpServices::VERSION_TIMEOUT_MS - 1);
    EXPECT_EQ(current(), "");
    advanceTo(500 + StartUpServices::VERSION_TIMEOUT_MS);
    EXPECT_EQ(current(), "startView");
    EXPECT_FALSE(UiManager::isLandingShown());
    EXPECT_EQ(heard, std::vector<std::string>{"dontNeed"}) << "no checkVersionDone, no dataReady";
    EXPECT_EQ(expandCalls().back(), "LoadingClose");
    // Giving up also takes the check's listener off the bus, so an answer arriving later finds no
    // listener of this check.
    EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::GET_VERSION_COMPLETE));
}

TEST_F(StartUpServicesTest, AVersionCheckThatFailsInTransportGoesOnAtOnce)
{
    quint16 port = 0;
    {
        // Listening for a moment yields a free port number. The server is gone at the end of the
        // block, so a connection to that port is refused instead of left waiting.
        QTcpServer closed;
        ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
    }
    gatewayAt("http://127.0.0.1:" + QString::number(port));
    startToInitComplete();
    advanceTo(500);
    ASSERT_TRUE(waitFor([&] { return !current().empty(); }));
    EXPECT_EQ(current(), "startView");
    // The clock has not reached the time limit, which proves that the transport failure itself
    // moved the start on.
    EXPECT_LT(kp::Scheduler::instance().now(), initAt + 500 + StartUpServices::VERSION_TIMEOUT_MS);
}

// Uses the same set-up under a suite name of its own. These tests call checkVersion() directly and
// do not run the start.
class VersionAnswer : public StartUpServicesTest {};

TEST_F(VersionAnswer, PromptsOnlyForYAndTheDoneEventCarriesTheAnswer)
{
    QTcpServer silent; // the real answer never comes: the test gives its own
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    gatewayAt("http://127.0.0.1:" + QString::number(silent.serverPort()));
    // A prompt needs err_no zero, as text or number, need_update "Y" and a known value of forced:
    // "Y" gives forceUpdate, "N" gives autoUpdate. An empty err_no does not count as zero, and a
    // null answer is let through without a prompt.
    struct Case {
        Value answer;
        const char* prompt; // the log line of the prompt, or none
    } cases[] = {
        {{{"err_no", "0"}, {"results", {{"need_update", "Y"}, {"forced", "Y"}}}}, "forceUpdate"},
        {{{"err_no", 0}, {"results", {{"need_update", "Y"}, {"forced", "N"}}}}, "autoUpdate"},
        {{{"err_no", "0"}, {"results", {{"need_update", "Y"}, {"forced", "X"}}}}, nullptr},
        {{{"err_no", "0"}, {"results", {{"need_update", "N"}, {"forced", "Y"}}}}, nullptr},
        {{{"err_no", "2"}, {"results", {{"need_update", "Y"}, {"forced", "Y"}}}}, nullptr},
        {{{"err_no", ""}, {"results", {{"need_update", "Y"}, {"forced", "Y"}}}}, nullptr},
        {Value(), nullptr},
    };
    for (const Case& c : cases) {
        // Restarted for each case, because the checks for an absent prompt would otherwise find
        // the line logged by an earlier case.
        kp::Log::startCapture();
        StoreFixture::Heard done(ServiceEvent::CHECK_VERSION_DONE);
        StartUpServices::checkVersion();
        ASSERT_TRUE(Messager::getInstance().hasEventListener(ServiceEvent::GET_VERSION_COMPLETE));
        Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::GET_VERSION_COMPLETE, c.answer));
        // The check ends with the first answer and unsubscribes. The next pass depends on that, as
        // a check still under way would not be started again.
        EXPECT_FALSE(Messager::getInstance().hasEventListener(ServiceEvent::GET_VERSION_COMPLETE));
        ASSERT_EQ(done.events.size(), 1u) << c.answer.dump();
        EXPECT_EQ(done.events[0], c.answer);
        // The null test on prompt comes first, since a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(kp::Log::contains("forceUpdate"), c.prompt && std::string(c.prompt) == "forceUpdate") << c.answer.dump();
        EXPECT_EQ(kp::Log::contains("autoUpdate"), c.prompt && std::string(c.prompt) == "autoUpdate") << c.answer.dump();
    }
}

TEST_F(VersionAnswer, OneCheckAtATimeAndTheTypeByPlatform)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    gatewayAt(service.base());
    for (bool ios : {false, true}) {
        Framework::isIOS = ios;
        StoreFixture::Heard done(ServiceEvent::CHECK_VERSION_DONE);
        StartUpServices::checkVersion();
        StartUpServices::checkVersion(); // under way: not asked again
        ASSERT_TRUE(waitFor([&] { return !done.events.empty(); }));
        // Leaves time for a second answer to turn up; without this the count of one could be read
        // too early.
        waitFor([] { return false; }, 100);
        EXPECT_EQ(done.events.size(), 1u);
    }
    const Value calls = service.calls();
    // Four calls of checkVersion() make two requests, one for each platform, recorded in the order
    // of the loop.
    ASSERT_EQ(callsOf(calls, "Student.get_version"), 2);
    EXPECT_EQ(calls[0]["argument"]["type"], "android");
    EXPECT_EQ(calls[1]["argument"]["type"], "ios");
    Framework::isIOS = false;
}

} // namespace
