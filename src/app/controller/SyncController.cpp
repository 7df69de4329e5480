/*
 * Merges the service's log rows with the device's and sends back those the service lacks or holds
 * in an older state. Control passes by bus events from synchronize to onDownload and on to
 * onUpload, while phase_, call_ and timer_ record which answer is awaited. The comparisons only
 * sort rows into lists; writeRows then changes the tables, inside the same transaction. Buttons
 * and calls of overlapping starts sit in two lists shared by all controllers, which successEnd and
 * failureEnd empty through resetButtons.
 */
#include "app/controller/SyncController.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/data/CourseLogData.h"
#include "app/data/CourseLogDayData.h"
#include "app/data/SentenceLogData.h"
#include "app/data/StudentData.h"
#include "app/data/UnitLogData.h"
#include "app/event/ServiceEvent.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/model/ModelBase.h"
#include "app/model/Statement.h"
#include "app/util/DataUtil.h"
#include "app/util/ServiceAnswer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Scheduler.h"

#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

using kp::Value;

namespace {

// The buttons of synchronisations started while another one ran: they end with it.
std::vector<std::weak_ptr<SyncButton>>& joinedButtons()
{
    // Weak pointers, so a button waiting here does not outlive its screen; resetButtons skips
    // those already gone.
    static std::vector<std::weak_ptr<SyncButton>> buttons;
    return buttons;
}

// The calls of those starts: cancelled with the running one at its time-out.
std::vector<ServiceManager::CallId>& joinedCalls()
{
    // Emptied together with joinedButtons, so a later time-out does not cancel calls of a
    // synchronisation that has already ended.
    static std::vector<ServiceManager::CallId> calls;
    return calls;
}

// A row that is no object or lacks the field counts as 0, so a missing time is older than any
// positive one. Integers are read directly in 64 bits; other types go through DataUtil::toInt.
std::int64_t num(const Value& row, const char* field)
{
    if (!row.is_object() || !row.contains(field))
        return 0;
    const Value& v = row[field];
    if (v.is_number_integer() || v.is_number_unsigned())
        return v.get<std::int64_t>();
    return DataUtil::toInt(v);
}

// The local calendar day of a Unix time, as yyyymmdd.
int localDay(std::int64_t t)
{
    // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 =
    // 20240305. The day follows the device's time zone.
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// Where the rows of one table go.
struct Lists {
    // The local lists are written to the device, the remote lists go up. They start as arrays so
    // that a table without rows is sent as an empty list, not as null.
    Value localInsertList = Value::array();
    Value localUpdateList = Value::array();
    Value remoteInsertList = Value::array();
    Value remoteUpdateList = Value::array();
};

using Lookup = std::function<std::optional<Value>(const Value& remoteRow)>;

// Service rows: inserted where the device has no row, written over the device's
// row only when the service's change is strictly newer.
void compareRemote(const Value& remote, const Lookup& localRowOf, Lists& out)
{
    // The device's row comes from the lookup, not from the list of rows to send, so a row absent
    // from that list is still found. With createTime 100, a syncTime of 101 overwrites the row and
    // 100 leaves it.
    for (const Value& r : remote) {
        std::optional<Value> local = localRowOf(r);
        if (!local)
            out.localInsertList.push_back(r);
        else if (num(r, "syncTime") > num(*local, "createTime"))
            out.localUpdateList.push_back(r);
    }
}

// course_log, sentence_log, unit_log: rows keyed by one id.
Lists compareById(const Value& local, const Value& remote, const char* key, const Lookup& localRowOf)
{
    Lists out;
    // Holds pointers into remote, which stays unchanged for the whole call. For a repeated id the
    // first row is kept.
    std::unordered_map<std::int64_t, const Value*> firstRemote;
    for (const Value& r : remote)
        firstRemote.try_emplace(DataUtil::toInt(r.value(key, Value())), &r);
    // Upload direction: createTime 200 against syncTime 150 sends the row up. With 150 against 200
    // it is not sent, and compareRemote takes the service's row instead.
    for (const Value& l : local) {
        auto it = firstRemote.find(num(l, key));
        if (it == firstRemote.end())
            out.remoteInsertList.push_back(l);
        else if (num(l, "createTime") > num(*it->second, "syncTime"))
            out.remoteUpdateList.push_back(l);
    }
    compareRemote(remote, localRowOf, out);
    return out;
}

// course_log_day: rows keyed by course and local day. A local day row the
// service also changed is not sent this time.
Lists compareDays(const Value& local, const Value& remote, const Lookup& localRowOf)
{
    // Two times on the same local day give the same key, so 08:00 and 20:00 of course 7 match.
    // remoteUpdateList stays empty for this table: a day goes up only when the service sent no row
    // for it.
    Lists out;
    std::map<std::pair<std::int64_t, int>, bool> remoteDays;
    for (const Value& r : remote)
        remoteDays[{num(r, "courseId"), localDay(num(r, "createTime"))}] = true;
    for (const Value& l : local)
        if (!remoteDays.count({num(l, "courseId"), localDay(num(l, "createTime"))}))
            out.remoteInsertList.push_back(l);
    compareRemote(remote, localRowOf, out);
    return out;
}

// The upload makes no difference between new and changed rows: each table becomes one array,
// inserts first.
Value concat(const Lists& l)
{
    Value all = l.remoteInsertList;
    for (const Value& row : l.remoteUpdateList)
        all.push_back(row);
    return all;
}

// The cast is unchecked, so Entity must be the type objectToModel builds for the given table name.
// The reference lives only as long as the pointer; in writeRows that is until the add or update
// call returns.
template <class Entity>
const Entity& as(const std::unique_ptr<EntityBase>& e)
{
    return static_cast<const Entity&>(*e);
}

// The service's rows written locally: inserts first, then updates, in list order.
template <class Entity>
void writeRows(const Lists& l, const char* table, const std::function<void(const Entity&)>& add,
    const std::function<void(const Entity&)>& update)
{
    for (const Value& r : l.localInsertList)
        add(as<Entity>(DataUtil::objectToModel(r, table)));
    for (const Value& r : l.localUpdateList)
        update(as<Entity>(DataUtil::objectToModel(r, table)));
}

} // namespace

SyncController::SyncController(std::shared_ptr<ModelBase> model_) : ControllerBase(std::move(model_)) {}

// The timer's callback captures this, so a pending one must be cleared before the object goes.
SyncController::~SyncController() { kp::Scheduler::instance().clear(timer_); }

// Any link from model to statement may be null; the shared instance then stands in.
Statement& SyncController::statement() const
{
    if (model && model->vo && model->vo->statement)
        return *model->vo->statement;
    return Statement::getInstance();
}

// Offline or without a positive studentId, only a popup appears and no state changes.
void SyncController::synchronize()
{
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    Statement& s = statement();
    if (s.studentId <= 0) {
        PopupManager::showLoginPopup();
        return;
    }
    // The listener on the bus serves as the lock: whoever finds none owns the download. onDownload
    // removes it before the upload, so another controller that starts during the upload phase is
    // an owner too, and joins only in onDownload.
    const bool own = !messager->hasEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE);
    if (own) {
        messager->addEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE, this, [this](AppEvent& e) { onDownload(e); });
        await(Phase::Download);
    } else if (phase_ == Phase::Idle && syncBtn) {
        // A controller that is itself waiting needs no entry, because resetButtons resets its own
        // syncBtn directly.
        joinedButtons().push_back(syncBtn);
    }
    // A localTime of 0 asks for everything, whatever syncTime holds; otherwise 500 in syncTime
    // asks from 500 on.
    const int since = s.localTime == 0 ? 0 : s.syncTime;
    if (own) {
        started(ServiceManager::synchronize(s.studentId, since));
    } else {
        joinedCalls().push_back(ServiceManager::synchronize(s.studentId, since));
    }
    PopupManager::showWaitingPopup(WAITING_TEXT);
}

// Replaces the STARTING marker with the real id. If a fault ended the wait meanwhile, stopWaiting
// has set call_ to 0 and the id is dropped.
void SyncController::started(std::uint64_t call)
{
    // A fault that came while the operation ran was this call's and has ended the wait.
    if (call_ == STARTING)
        call_ = call;
}

// Must run before the remote operation starts, so that a fault raised inside it already finds the
// listener and the marker. The old timer is cleared, which gives download and upload 60000 ms
// each.
void SyncController::await(Phase phase)
{
    phase_ = phase;
    call_ = STARTING;
    messager->addEventListener(ServiceManager::SERVICE_FAULT, this, [this](AppEvent& e) { onFault(e); });
    kp::Scheduler::instance().clear(timer_);
    timer_ = kp::Scheduler::instance().setTimeout(ANSWER_TIMEOUT_MS, [this] {
        timer_ = 0;
        kp::Log::line("同步超时");
        // The cancelling comes before failureEnd, which sets call_ to 0 and empties joinedCalls.
        ServiceManager::cancel(call_);
        for (ServiceManager::CallId joined : joinedCalls())
            ServiceManager::cancel(joined);
        failureEnd();
    });
}

// Takes this controller's listeners off the bus, which lets the next synchronize become an owner.
// Also used by a controller that hands over to another's upload.
void SyncController::stopWaiting()
{
    kp::Scheduler::instance().clear(timer_);
    timer_ = 0;
    messager->removeEventListener(ServiceManager::SERVICE_FAULT, this);
    messager->removeEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE, this);
    messager->removeEventListener(ServiceEvent::SYNCHRONIZE_UP_COMPLETE, this);
    phase_ = Phase::Idle;
    call_ = 0;
}

// Faults are filtered by method for the current phase, then by call id: while call 12 is awaited,
// a fault of call 13 changes nothing.
void SyncController::onFault(AppEvent& e)
{
    if (!e.data.is_object())
        return;
    const std::string method = e.data.value("method", "");
    if ((phase_ == Phase::Download && method != "Student.synchronize") ||
        (phase_ == Phase::Upload && method != "Student.synchronize_up"))
        return;
    // While the operation runs, the only fault that can come is its own call's.
    const auto call = e.data.value("call", std::uint64_t(0));
    if (call_ == STARTING || call == call_)
        failureEnd();
}

void SyncController::onDownload(AppEvent& e)
{
    const Value& answer = e.data;
    if (!ServiceAnswer::succeeded(answer)) {
        failureEnd();
        return;
    }
    messager->removeEventListener(ServiceEvent::SYNCHRONIZE_COMPLETE, this);
    const Value remoteCourse = ServiceAnswer::rows(ServiceAnswer::result(answer, "course_log"));
    const Value remoteDay = ServiceAnswer::rows(ServiceAnswer::result(answer, "course_log_day"));
    const Value remoteSentence = ServiceAnswer::rows(ServiceAnswer::result(answer, "sentence_log"));
    const Value remoteUnit = ServiceAnswer::rows(ServiceAnswer::result(answer, "unit_log"));
    const Value student = ServiceAnswer::result(answer, "student");
    // Kept until onUpload, which writes the remarks after the upload is confirmed.
    remarks_ = ServiceAnswer::rows(ServiceAnswer::result(answer, "remarks"));

    CourseLogData courseLogs;
    CourseLogDayData dayLogs;
    SentenceLogData sentenceLogs;
    UnitLogData unitLogs;
    // Filled inside the transaction but moved to upload_ only after it succeeds, so a failed merge
    // sends nothing.
    Value upload;
    try {
        DataAccess::transaction([&] {
            Value localCourse = courseLogs.getCourseLogListSync();
            const Value localDay = dayLogs.getCourseLogDayListSync();
            const Value localSentence = sentenceLogs.getSentenceLogListSync();
            const Value localUnit = unitLogs.getUnitLogListSync();

            // The first changed course goes up with its best score as its score.
            if (!localCourse.empty()) {
                Value& first = localCourse[0];
                // With score 70 and bestScore 90 the row goes up with 90. Only the list's copy
                // changes here, not the table.
                const std::int64_t best = num(first, "bestScore");
                if (best != 0 && best > num(first, "score"))
                    first["score"] = best;
            }
            const Lists course = compareById(localCourse, remoteCourse, "courseId",
                [&](const Value& r) { return courseLogs.getCourseLog(DataUtil::toInt(r.value("courseId", Value()))); });
            // A course has a row for each day, so the lookup and the later update pass createTime
            // along with the course.
            const Lists day = compareDays(localDay, remoteDay, [&](const Value& r) {
                return dayLogs.getCourseLogDay(static_cast<int>(num(r, "courseId")), num(r, "createTime"));
            });
            const Lists sentence = compareById(localSentence, remoteSentence, "sentenceId", [&](const Value& r) {
                return sentenceLogs.getSentenceLog(DataUtil::toInt(r.value("sentenceId", Value())));
            });
            const Lists unit = compareById(localUnit, remoteUnit, "unitId",
                [&](const Value& r) { return unitLogs.getUnitLog(DataUtil::toInt(r.value("unitId", Value()))); });

            // All four comparisons are finished before the first write, so their lookups see the
            // tables as they were before the merge.
            writeRows<CourseLog>(course, "course_log", [&](const CourseLog& c) { courseLogs.addCourseLog(c); },
                [&](const CourseLog& c) { courseLogs.updateCourseLog(c); });
            writeRows<CourseLogDay>(day, "course_log_day", [&](const CourseLogDay& d) { dayLogs.addCourseLogDay(d); },
                [&](const CourseLogDay& d) { dayLogs.updateCourseLogDay(d, d.createTime); });
            writeRows<SentenceLog>(sentence, "sentence_log",
                [&](const SentenceLog& l) { sentenceLogs.addSentenceLog(l); },
                [&](const SentenceLog& l) { sentenceLogs.updateSentenceLog(l); });
            writeRows<UnitLog>(unit, "unit_log", [&](const UnitLog& u) { unitLogs.addUnitLog(u); },
                [&](const UnitLog& u) { unitLogs.updateUnitLog(u); });

            // The counters are taken over without comparing times; an answer without a student
            // object leaves them alone.
            if (student.is_object()) {
                Student counters;
                counters.id = statement().studentId;
                counters.goldCount = DataUtil::toInt(student.value("goldCount", Value()));
                counters.goldWeek = DataUtil::toInt(student.value("goldWeek", Value()));
                counters.likeCount = DataUtil::toInt(student.value("likeCount", Value()));
                counters.likeWeek = DataUtil::toInt(student.value("likeWeek", Value()));
                StudentData().updateStudent(counters);
            }
            upload = {{"courseLog", concat(course)}, {"courseLogDay", concat(day)}, {"sentenceLog", concat(sentence)},
                {"unitLog", concat(unit)}};
        });
    } catch (const std::exception& error) {
        kp::Log::line(std::string("同步合并失败: ") + error.what());
        failureEnd();
        return;
    }
    upload_ = std::move(upload);
    // The same lock as for the download, with listener and await again set up before the call
    // starts.
    if (!messager->hasEventListener(ServiceEvent::SYNCHRONIZE_UP_COMPLETE)) {
        messager->addEventListener(ServiceEvent::SYNCHRONIZE_UP_COMPLETE, this, [this](AppEvent& ev) { onUpload(ev); });
        await(Phase::Upload);
        started(ServiceManager::synchronizeUp(statement().studentId, upload_));
    } else {
        // Another synchronisation's upload is awaited: this one ends with it.
        stopWaiting();
        if (syncBtn)
            joinedButtons().push_back(syncBtn);
        joinedCalls().push_back(ServiceManager::synchronizeUp(statement().studentId, upload_));
    }
}

void SyncController::onUpload(AppEvent& e)
{
    messager->removeEventListener(ServiceEvent::SYNCHRONIZE_UP_COMPLETE, this);
    const Value& answer = e.data;
    if (!ServiceAnswer::succeededNonEmpty(answer)) {
        remarks_ = Value();
        failureEnd();
        return;
    }
    // One service time stamps all uploaded rows, the student row and the app state.
    const int T = DataUtil::toInt(ServiceAnswer::result(answer, "syncTime"));
    Statement& s = statement();
    try {
        // Stamps, student times and remarks commit together, so a failure in any of them leaves
        // the earlier sync times in place.
        DataAccess::transaction([&] {
            CourseLogData courseLogs;
            for (const Value& row : ServiceAnswer::rows(upload_.value("courseLog", Value()))) {
                CourseLog c;
                c.courseId = static_cast<int>(num(row, "courseId"));
                c.syncTime = T;
                courseLogs.updateCourseLog(c);
            }
            CourseLogDayData dayLogs;
            for (const Value& row : ServiceAnswer::rows(upload_.value("courseLogDay", Value()))) {
                CourseLogDay d;
                d.courseId = static_cast<int>(num(row, "courseId"));
                d.syncTime = T;
                dayLogs.updateCourseLogDaySyncTime(d);
            }
            SentenceLogData sentenceLogs;
            for (const Value& row : ServiceAnswer::rows(upload_.value("sentenceLog", Value()))) {
                SentenceLog l;
                l.sentenceId = static_cast<int>(num(row, "sentenceId"));
                l.syncTime = T;
                sentenceLogs.updateSentenceLog(l);
            }
            UnitLogData unitLogs;
            for (const Value& row : ServiceAnswer::rows(upload_.value("unitLog", Value()))) {
                UnitLog u;
                u.unitId = static_cast<int>(num(row, "unitId"));
                u.syncTime = T;
                unitLogs.updateUnitLog(u);
            }
            // A localTime other than 0 makes the next synchronize ask from syncTime on instead of
            // from 0.
            Student times;
            times.id = s.studentId;
            times.syncTime = T;
            times.localTime = T;
            StudentData().updateStudent(times);
            for (const Value& remark : remarks_) {
                CourseLogDay d;
                d.courseId = static_cast<int>(num(remark, "courseId"));
                d.remark = DataUtil::toInt(remark.value("remark", Value()));
                dayLogs.updateCourseLogDayRemark(d, num(remark, "createTime"));
            }
        });
    } catch (const std::exception& error) {
        kp::Log::line(std::string("同步写入失败: ") + error.what());
        failureEnd();
        return;
    }
    // The app state follows only after the commit, so it does not run ahead of the database when
    // the write fails.
    s.syncTime = T;
    s.localTime = T;
    successEnd();
}

void SyncController::resetButtons()
{
    if (syncBtn)
        syncBtn->reset();
    for (auto& weak : joinedButtons())
        if (auto button = weak.lock())
            button->reset();
    joinedButtons().clear();
    joinedCalls().clear();
}

// The event goes out last, when listeners, timer and lists are already cleared.
void SyncController::successEnd()
{
    stopWaiting();
    upload_ = Value();
    remarks_ = Value();
    resetButtons();
    PopupManager::showSynchronizeSuccessPopup();
    PopupManager::hideWaitingPopup();
    messager->dispatchEvent(SynchronizeEvent(SynchronizeEvent::DONT_NEED));
}

// Reached from the time-out, faults, refused answers and failed transactions. Sync times stay as
// they were, so the next start asks from the same point; rows already merged from the download
// remain.
void SyncController::failureEnd()
{
    stopWaiting();
    upload_ = Value();
    remarks_ = Value();
    resetButtons();
    PopupManager::showSynchronizeFailurePopup();
    PopupManager::hideWaitingPopup();
    Expand::LoadingClose();
}
