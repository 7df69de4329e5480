/*
 * Plugs the start-up work into StartClass's slots and carries it through to the saved done
 * callback. run starts the device services, then goes straight to goOn when offline or asks for
 * the version when online. A failure or time-out also ends in goOn, while an answer is only
 * announced on the bus and goOn waits for DATA_READY. goOn fills Statement before it calls done,
 * because the first screen is chosen from that state. install has to run before StartClass starts
 * its managers.
 */
#include "app/StartUpServices.h"

#include "app/StartClass.h"
#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/ane/Speech.h"
#include "app/data/StudentData.h"
#include "app/event/ServiceEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/DataManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/Cookie.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/mobile/framework/util/getAppVersion.h"
#include "app/model/Statement.h"
#include "app/util/DataUtil.h"
#include "app/util/ServiceAnswer.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <ctime>
#include <exception>

using kp::Value;

namespace {

// Only their addresses matter. Two tags let stopCheck drop the version listeners while the
// DATA_READY one stays.
int versionTag, readyTag; // identities of the listeners on the bus

struct Pending {
    std::function<void()> done; // shows the first screen, hides the landing picture
    std::uint64_t timer = 0;
};
Pending& pending()
{
    static Pending p;
    return p;
}

void goOn()
{
    try {
        StartUpServices::fillStatement();
    } catch (const std::exception& e) {
        // A database that cannot be read still leaves the pupil a first screen.
        kp::Log::line(std::string("app state not restored: ") + e.what());
    }
    // done stays saved, so a later DATA_READY fills the state again and opens the first screen it
    // then calls for.
    if (pending().done)
        pending().done();
}

// With the listeners gone a late answer is not heard, and checkVersion can run again, as it takes
// a registered listener for a check under way.
void stopCheck()
{
    Messager::getInstance().removeListenersOf(&versionTag);
    kp::Scheduler::instance().clear(pending().timer);
    pending().timer = 0;
}

// No answer (a transport failure or the time-out): start as without a network.
void checkFailed(const std::string& why)
{
    kp::Log::line("版本检查失败: " + why);
    stopCheck();
    Expand::LoadingClose();
    goOn();
}

void versionAnswer(const Value& data)
{
    stopCheck();
    Expand::LoadingClose();
    if (ServiceAnswer::succeeded(data)) {
        const Value needUpdate = ServiceAnswer::result(data, "need_update");
        const Value forced = ServiceAnswer::result(data, "forced");
        // Two "Y" start the forced update, "Y" with forced "N" the optional one; any other pair
        // starts none.
        if (needUpdate == "Y") {
            if (forced == "Y")
                Expand::forceUpdate();
            else if (forced == "N")
                Expand::autoUpdate();
        }
    } else {
        kp::Log::line("版本检查返回错误: " + (data.is_null() ? std::string("no data") : data.dump()));
    }
    // Announced for an error answer too. goOn is not called here.
    Messager::getInstance().dispatchEvent(ServiceEvent(ServiceEvent::CHECK_VERSION_DONE, data));
}

// First and last second of today's local calendar day.
std::pair<std::int64_t, std::int64_t> today()
{
    std::time_t now = TimeUtil::getTimestamp();
    std::tm tm{};
    localtime_r(&now, &tm);
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    tm.tm_isdst = -1;
    // Copied before mktime adjusts tm. On 31 January tm_mday becomes 32, which mktime turns into 1
    // February; one second earlier is the end of today, even when a clock change makes the day 23
    // or 25 hours long.
    std::tm next = tm;
    const std::int64_t first = std::mktime(&tm);
    next.tm_mday += 1;
    const std::int64_t last = std::mktime(&next) - 1;
    return {first, last};
}

// A missing field is read as a null Value, and a value without text gives an empty string.
std::string textOf(const Value& row, const char* field)
{
    return DataUtil::toText(row.value(field, Value())).value_or("");
}

} // namespace

void StartUpServices::install()
{
    StartClass::Managers& m = StartClass::managers();
    m.dataManager = [] { DataManager::init(); };
    m.serviceManager = [] { ServiceManager::init(); };
    m.popupManager = [] {
        kp::Engine* engine = Framework::engine();
        // PopupManager gets null when there is no engine or its root cannot hold children.
        PopupManager::init(engine ? dynamic_cast<kp::DisplayObjectContainer*>(engine->root()) : nullptr);
    };
    StartClass::services() = [](std::function<void()> done) { run(std::move(done)); };
}

void StartUpServices::run(std::function<void()> done)
{
    // Saved first, because the offline path calls it before run returns.
    pending().done = std::move(done);
    Framework::debug(std::to_string(kp::Scheduler::instance().now() - UiManager::time));
    const std::optional<std::string> speech = Speech::init();
    kp::Log::line("speech init result:" + speech.value_or(""));
    AnimationManager::init();
    Expand::init();
    if (Statement::socialSdk)
        Statement::socialSdk->open(kp::Settings::value(kp::Settings::SOCIAL_KEY));
    if (Network::isConnected())
        checkVersion();
    else
        goOn();
    // Kept for the life of the process, whichever way the start went.
    Messager::getInstance().addEventListener(ServiceEvent::DATA_READY, &readyTag, [](AppEvent&) { goOn(); });
}

void StartUpServices::checkVersion()
{
    Messager& bus = Messager::getInstance();
    const int studentId = DataUtil::toInt(Cookie("keltura").getValue("studentId"));
    const std::string type = Framework::isIOS ? "ios" : "android";
    if (bus.hasEventListener(ServiceEvent::GET_VERSION_COMPLETE))
        return; // a check is under way
    bus.addEventListener(ServiceEvent::GET_VERSION_COMPLETE, &versionTag, [](AppEvent& e) { versionAnswer(e.data); });
    // This event also reports faults of other service methods, so the method name is checked
    // before the check is ended.
    bus.addEventListener(ServiceManager::SERVICE_FAULT, &versionTag, [](AppEvent& e) {
        if (e.data.is_object() && e.data.value("method", "") == "Student.get_version")
            checkFailed(e.data.value("description", "fault"));
    });
    pending().timer = kp::Scheduler::instance().setTimeout(VERSION_TIMEOUT_MS, [] {
        // The timer has fired, so its id is forgotten before stopCheck would clear it.
        pending().timer = 0;
        checkFailed("no answer");
    });
    ServiceManager::getVersion(type, getAppVersion(), studentId);
    Expand::Loading(LOADING_TEXT);
}

void StartUpServices::fillStatement()
{
    Cookie cookie("keltura");
    const int storedId = DataUtil::toInt(cookie.getValue("studentId"));
    const std::int64_t reportTime = DataUtil::toInt(cookie.getValue("todayReportTime"));

    const auto [first, last] = today();
    // False when the stored time falls within today, both end seconds included.
    UiManager::isNowShowReportPopup = !(reportTime >= first && reportTime <= last);
    // A setting that was never stored counts as on.
    const Value showReport = cookie.getValue("isShowReportPopup");
    UiManager::isShowReportPopup = showReport.is_null() || showReport == "true";

    StudentData students;
    const std::optional<Value> row = students.getSingle(storedId);
    // The placeholder row with id 0 is added only when neither row exists, so repeated calls do
    // not add another.
    if (!row && !students.getSingle(0)) {
        Student nobody;
        nobody.id = 0;
        students.add(nobody);
    }
    // Without a row every field takes its missing value, so nothing of an earlier pupil stays in
    // Statement.
    const Value r = row.value_or(Value::object());
    Statement& s = Statement::getInstance();
    s.curriculumId = DataUtil::toInt(r.value("curriculumId", Value()));
    s.curriculumName = textOf(r, "curriculumName");
    s.bookId = DataUtil::toInt(r.value("bookId", Value()));
    s.bookName = textOf(r, "bookName");
    // Taken from the row, not from the cookie: a stored id that has no row is not carried over.
    s.studentId = DataUtil::toInt(r.value("id", Value()));
    s.username = textOf(r, "username");
    s.realname = textOf(r, "realname");
    s.syncTime = DataUtil::toInt(r.value("syncTime", Value()));
    s.localTime = DataUtil::toInt(r.value("localTime", Value()));
    s.schoolId = DataUtil::toInt(r.value("schoolId", Value()));
    s.schoolName = textOf(r, "schoolName");
    s.classId = DataUtil::toInt(r.value("classId", Value()));
    s.className = textOf(r, "className");

    // Sent last, so listeners find the state filled. localTime 120 against syncTime 100 gives
    // NEED, equal times DONT_NEED.
    Messager::getInstance().dispatchEvent(
        SynchronizeEvent(s.localTime != s.syncTime ? SynchronizeEvent::NEED : SynchronizeEvent::DONT_NEED));
}

void StartUpServices::reset()
{
    stopCheck();
    Messager::getInstance().removeListenersOf(&readyTag);
    // Also drops the saved done and whatever it captures.
    pending() = Pending{};
}
