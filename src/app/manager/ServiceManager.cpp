/*
 * Turns an operation into one remote call: it logs the arguments, packs them under the names used
 * on the wire and hands them to call(), which sets up the shared connection and starts the
 * request. The outcome comes back later through two handlers, and both put a ServiceEvent on the
 * Messager bus, so callers listen there instead of waiting for a return value. The shared
 * connection is the only state kept here; it is made on first use and dropped by reset(). Whether
 * it is closed after a call depends on the method, as the two synchronisation calls leave it open.
 */
#include "app/manager/ServiceManager.h"

#include "app/event/ServiceEvent.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/mobile/framework/util/print.h"
#include "platform/net/RemotingConnection.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <memory>

using kp::Value;

namespace {
// Returns the pointer itself by reference, so init() can fill it and reset() can empty it. It is
// null before the first init() and after a reset(), which is why code that must not create a
// connection tests it first.
std::unique_ptr<kp::RemotingConnection>& shared()
{
    static std::unique_ptr<kp::RemotingConnection> c;
    return c;
}

// The raw code is logged whatever it is; two known codes add a readable line.
void onStatus(const std::string& code)
{
    kp::Log::line(code);
    if (code == "NetConnection.Connect.Success")
        kp::Log::line("连接成功");
    else if (code == "NetStream.Play.StreamNotFound")
        kp::Log::line("没有找到:" + ServiceManager::gateway());
}

// "name=value" pairs of one log line; texts as they are.
std::string fields(std::initializer_list<std::pair<const char*, Value>> list)
{
    // Builds for instance "name=Li, syncTime=0" from a text and a number. Texts are taken out with
    // get because dump() would put them in quotes; other values go through dump(), so an object
    // appears as JSON.
    std::string out;
    for (const auto& [name, v] : list) {
        if (!out.empty())
            out += ", ";
        out += std::string(name) + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
    }
    return out;
}

// The caller decides what is logged: login, register_ and resetPassword send passwords but leave
// them out of these arguments, and a new operation with a secret has to do the same.
void logCall(const char* operation, const std::string& arguments)
{
    kp::Log::line(std::string("ServiceManager.") + operation + "(" + arguments + ")");
}
} // namespace

void ServiceManager::init()
{
    // A repeated init() keeps the existing connection, so calls already under way on it are not
    // disturbed.
    if (shared())
        return;
    shared() = std::make_unique<kp::RemotingConnection>();
    shared()->setStatusHandler(onStatus);
}

kp::RemotingConnection& ServiceManager::connection()
{
    // Creating on demand means the dereference below cannot meet a null pointer, even when no
    // init() ran at start-up or a reset() came in between.
    init();
    return *shared();
}

std::string ServiceManager::gateway()
{
    std::string base = kp::Settings::value(kp::Settings::GATEWAY);
    if (base.empty())
        base = "http://127.0.0.1:8765";
    // Trailing slashes go before the path is compared and appended, so a setting that ends in "/"
    // neither yields a double slash nor hides a path that is already there.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // A setting that already contains the full path is returned as it is, so the path is not added
    // twice. The 12 is the length of GATEWAY_PATH and must change with it. The size test has to
    // come first: for a shorter text the unsigned subtraction would wrap round and compare would
    // throw.
    if (base.size() >= 12 && base.compare(base.size() - 12, 12, GATEWAY_PATH) == 0)
        return base;
    return base + GATEWAY_PATH;
}

int ServiceManager::applicationId() { return kp::Settings::intValue(kp::Settings::APPLICATION_ID, 256); }

// The common route of the operations. Time-out and address are set again before each request, so a
// changed gateway setting takes effect with the next call. An empty argument means the request is
// made without an argument object.
ServiceManager::CallId ServiceManager::call(const Call& c, const std::optional<Value>& argument)
{
    kp::RemotingConnection& conn = connection();
    conn.setIdleTimeout(IDLE_TIMEOUT);
    conn.connectTo(gateway());
    std::string method = c.method;
    // True for synchronize and synchronizeUp: the upload is recognised by its answerLog, the other
    // by its method name. Renaming that method in synchronize() alone would make the connection
    // close after its answer.
    bool keepOpen = c.answerLog == AnswerLog::Upload || method == "Student.synchronize";
    // The handlers are built before conn.call returns the id, so the fault handler shares this
    // number with the assignment below. A plain captured copy would stay 0 for good.
    auto id = std::make_shared<CallId>(0); // known once the call has started
    *id = conn.call(
        method, argument,
        [c, keepOpen](const Value& answer) {
            // Works on a copy of c, because the operations pass a temporary Call that no longer
            // exists when the answer arrives. Listeners get the answer before it is logged.
            Messager::getInstance().dispatchEvent(ServiceEvent(c.answerType, answer));
            if (!keepOpen)
                shared()->close();
            switch (c.answerLog) {
            case AnswerLog::Print:
                print(answer);
                break;
            case AnswerLog::Json:
                kp::Log::line(answer.dump());
                break;
            case AnswerLog::Upload:
                kp::Log::line("上行返回结果:" + answer.dump());
                break;
            case AnswerLog::None:
                break;
            }
        },
        [method, id](const kp::RemotingFault& fault) {
            if (method == "Student.synchronize_up")
                kp::Log::line("上行错误");
            // The same two methods as in keepOpen, here told apart by name; a further method that
            // should stay open has to be added in both places. Closing comes before the dispatch,
            // so a listener that retries at once starts its call after the close.
            if (method != "Student.synchronize" && method != "Student.synchronize_up")
                shared()->close();
            Messager::getInstance().dispatchEvent(ServiceEvent(SERVICE_FAULT,
                Value{{"method", method}, {"call", *id}, {"code", fault.code}, {"description", fault.description}}));
        });
    return *id;
}

void ServiceManager::cancel(CallId call)
{
    // An id of 0 stands for no call, so a caller may pass an id it has not filled yet. Testing
    // shared() instead of using connection() avoids creating a connection just to cancel on it.
    if (call != 0 && shared())
        shared()->cancel(call);
}

// The next call makes a fresh connection through init(), which also installs the status handler
// again.
void ServiceManager::reset() { shared().reset(); }

void ServiceManager::getVersion(const std::string& type, const std::string& versionId, int studentId)
{
    logCall("getVersion", fields({{"type", type}, {"versionId", versionId}, {"studentId", studentId}}));
    // The keys are the service's names, not the parameters': versionId travels as version_id and
    // studentId as memberId. Without a student the default 0 is sent.
    call({"Student.get_version", ServiceEvent::GET_VERSION_COMPLETE},
        Value{{"type", type}, {"version_id", versionId}, {"memberId", studentId}, {"applicationId", applicationId()}});
}

void ServiceManager::login(const std::string& name, const std::string& password, int syncTime)
{
    logCall("login", fields({{"name", name}, {"syncTime", syncTime}}));
    call({"Student.login", ServiceEvent::LOGIN_COMPLETE, AnswerLog::Print},
        Value{{"name", name}, {"password", password}, {"syncTime", syncTime}, {"applicationId", applicationId()}});
}

void ServiceManager::otherLogin(const std::string& openId, const std::string& name, int platform)
{
    logCall("otherLogin", fields({{"openId", openId}, {"name", name}, {"platform", platform}}));
    // Ends in the same LOGIN_COMPLETE event as login(), so a listener handles both ways of signing
    // in. The platform travels as source.
    call({"Student.other_login", ServiceEvent::LOGIN_COMPLETE, AnswerLog::Json},
        Value{{"openId", openId}, {"name", name}, {"applicationId", applicationId()}, {"source", platform}});
}

void ServiceManager::register_(const std::string& name, const std::string& password)
{
    logCall("register", fields({{"name", name}}));
    call({"Student.register", ServiceEvent::REGISTER_COMPLETE},
        Value{{"name", name}, {"password", password}, {"applicationId", applicationId()}, {"type", 1}});
}

void ServiceManager::setNickname(int studentId, const std::string& nickname)
{
    logCall("setNickname", fields({{"studentId", studentId}, {"nickname", nickname}}));
    call({"Student.set_nickname", ServiceEvent::SET_NICKNAME_COMPLETE},
        Value{{"memberId", studentId}, {"nickname", nickname}});
}

void ServiceManager::resetPassword(int studentId, const std::string& oldPassword, const std::string& newPassword)
{
    logCall("resetPassword", fields({{"studentId", studentId}}));
    // The new password goes under "password" and the current one under "oldpassword"; the
    // parameters come in the opposite order.
    call({"Student.reset_password", ServiceEvent::RESET_PASSWORD_COMPLETE},
        Value{{"memberId", studentId}, {"password", newPassword}, {"oldpassword", oldPassword}});
}

void ServiceManager::bindGrade(int studentId, int gradeId, int classId, const std::string& className)
{
    logCall("bindGrade", fields({{"studentId", studentId}, {"gradeId", gradeId}, {"classId", classId}, {"className", className}}));
    // The class travels as classNo here but as classId in bindClass, so the two argument objects
    // are not interchangeable.
    call({"Student.set_class", ServiceEvent::BIND_GRADE_COMPLETE, AnswerLog::Print},
        Value{{"memberId", studentId}, {"gradeId", gradeId}, {"classNo", classId}, {"classNam", className},
            {"applicationId", applicationId()}});
}

void ServiceManager::bindClass(int studentId, int classId)
{
    logCall("bindClass", fields({{"studentId", studentId}, {"classId", classId}}));
    call({"Student.bind_class", ServiceEvent::BIND_CLASS_COMPLETE, AnswerLog::Print},
        Value{{"memberId", studentId}, {"classId", classId}, {"applicationId", applicationId()}});
}

void ServiceManager::getProvince()
{
    logCall("getProvince", "");
    // No argument at all is passed, which differs from passing an empty object.
    call({"Student.getProvince", ServiceEvent::GET_PROVINCE_COMPLETE}, std::nullopt);
}

void ServiceManager::getCity(int provinceId)
{
    logCall("getCity", fields({{"provinceId", provinceId}}));
    call({"Student.getCity", ServiceEvent::GET_CITY_COMPLETE}, Value{{"provinceId", provinceId}});
}

void ServiceManager::getCounty(int cityId)
{
    logCall("getCounty", fields({{"cityId", cityId}}));
    call({"Student.getCounty", ServiceEvent::GET_COUNTY_COMPLETE}, Value{{"cityId", cityId}});
}

void ServiceManager::getSchool(int provinceId, int cityId, int countyId)
{
    logCall("getSchool", fields({{"provinceId", provinceId}, {"cityId", cityId}, {"countyId", countyId}}));
    // The same fixed type is sent by getSearchSchool; changing it in one place only would make the
    // two school queries ask for different things.
    call({"Student.get_school", ServiceEvent::GET_SCHOOL_COMPLETE},
        Value{{"provinceId", provinceId}, {"cityId", cityId}, {"countyId", countyId}, {"type", 3}});
}

void ServiceManager::getSearchSchool(const std::string& key, int page)
{
    logCall("getSearchSchool", fields({{"key", key}, {"page", page}}));
    call({"Student.get_school_auto", ServiceEvent::SEARCH_SCHOOL_COMPLETE},
        Value{{"name", key}, {"page", page}, {"type", 3}});
}

void ServiceManager::setSchoolInfo(int studentId, int provinceId, int cityId, int countyId, int schoolId,
    const std::string& schoolName)
{
    logCall("setSchoolInfo", fields({{"studentId", studentId}, {"provinceId", provinceId}, {"cityId", cityId},
                                     {"countyId", countyId}, {"schoolId", schoolId}, {"schoolName", schoolName}}));
    // The student is sent as "id" here and in setBookId, while the other operations that name a
    // student use "memberId".
    call({"Student.set_school_info", ServiceEvent::SET_SCHOOL_INFO_COMPLETE, AnswerLog::Print},
        Value{{"id", studentId}, {"provinceId", provinceId}, {"cityId", cityId}, {"countyId", countyId},
            {"schoolId", schoolId}, {"schoolName", schoolName}, {"applicationId", applicationId()}});
}

void ServiceManager::setBookId(int studentId, int curriculumId, int bookId)
{
    logCall("setBookId", fields({{"studentId", studentId}, {"curriculumId", curriculumId}, {"bookId", bookId}}));
    call({"Student.set_bookid", ServiceEvent::SET_BOOKID_COMPLETE, AnswerLog::Print},
        Value{{"id", studentId}, {"curriculumId", curriculumId}, {"bookId", bookId}, {"applicationId", applicationId()}});
}

void ServiceManager::download(int studentId, int unitId)
{
    logCall("download", fields({{"studentId", studentId}, {"unitId", unitId}}));
    call({"Student.download", ServiceEvent::DOWNLOAD_COMPLETE},
        Value{{"memberId", studentId}, {"unitId", unitId}, {"applicationId", applicationId()}, {"packageSource", 1}});
}

ServiceManager::CallId ServiceManager::synchronize(int studentId, int syncTime)
{
    logCall("synchronize", fields({{"studentId", studentId}, {"syncTime", syncTime}}));
    return call({"Student.synchronize", ServiceEvent::SYNCHRONIZE_COMPLETE},
        Value{{"memberId", studentId}, {"syncTime", syncTime}, {"applicationId", applicationId()}});
}

ServiceManager::CallId ServiceManager::synchronizeUp(int studentId, const Value& data)
{
    int now = getTimestamp(); // taken when the call starts
    // The rows themselves would flood the log: their counts stand for them.
    Value counts = Value::object();
    // Arrays and objects count their entries, anything else counts 0: {"a":[1,2,3],"b":{},"c":7}
    // is logged as rows={"a":3,"b":0,"c":0}. Data that is not an object leaves the counts empty
    // but is still sent unchanged.
    if (data.is_object())
        for (auto it = data.begin(); it != data.end(); ++it)
            counts[it.key()] = it.value().is_structured() ? it.value().size() : 0;
    logCall("synchronizeUp", fields({{"studentId", studentId}, {"rows", counts}, {"syncTime", now}}));
    // AnswerLog::Upload does two jobs in call(): it picks the log line for the answer and keeps
    // the connection open. The syncTime sent is the one just logged.
    return call({"Student.synchronize_up", ServiceEvent::SYNCHRONIZE_UP_COMPLETE, AnswerLog::Upload},
        Value{{"memberId", studentId}, {"data", data}, {"applicationId", applicationId()}, {"syncTime", now}});
}
