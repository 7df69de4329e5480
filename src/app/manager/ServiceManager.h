#pragma once
// The app's only client of the remote service: one static operation per remote
// method. Each builds its argument object, calls the gateway by AMF3 remoting
// and dispatches the answer on the bus as a ServiceEvent of the method's answer
// type. Every call runs on a request of its own, so overlapping calls never end
// each other. A failed call (transport failure, idle time-out, the service's
// fault) dispatches no answer event but a ServiceEvent SERVICE_FAULT whose data
// names the method and the call, so waiting callers can close their indicators
// and tell their own call's fault from another's.
#include "platform/runtime/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kp {
class RemotingConnection;
}

class ServiceManager {
public:
    // The fault event: data {method: "Student.login", call, code, description};
    // call is the id the synchronisation operations return (0 when the fault
    // came before the operation returned).
    static constexpr const char* SERVICE_FAULT = "serviceFault";
    static constexpr const char* GATEWAY_PATH = "/afm/gateway";
    static constexpr int IDLE_TIMEOUT = 120000;

    // Creates the shared connection; run once at start-up before any call.
    static void init();

    // The gateway address: the "gateway" setting (scheme, host, port) and the path.
    static std::string gateway();
    // The application id sent as `applicationId` (setting "applicationId", 256).
    static int applicationId();

    static void getVersion(const std::string& type, const std::string& versionId, int studentId = 0);
    static void login(const std::string& name, const std::string& password, int syncTime);
    static void otherLogin(const std::string& openId, const std::string& name, int platform);
    // "register" is a C++ keyword, hence the underscore.
    static void register_(const std::string& name, const std::string& password);
    static void setNickname(int studentId, const std::string& nickname);
    static void resetPassword(int studentId, const std::string& oldPassword, const std::string& newPassword);
    static void bindGrade(int studentId, int gradeId, int classId, const std::string& className);
    static void bindClass(int studentId, int classId);
    static void getProvince();
    static void getCity(int provinceId);
    static void getCounty(int cityId);
    static void getSchool(int provinceId, int cityId, int countyId);
    static void getSearchSchool(const std::string& key, int page);
    static void setSchoolInfo(int studentId, int provinceId, int cityId, int countyId, int schoolId,
        const std::string& schoolName);
    static void setBookId(int studentId, int curriculumId, int bookId);
    static void download(int studentId, int unitId);
    // These two return their call's id: the synchronisation matches faults to its
    // own call and can cancel() a call it no longer waits for.
    using CallId = std::uint64_t;
    static CallId synchronize(int studentId, int syncTime);
    static CallId synchronizeUp(int studentId, const kp::Value& data);
    // Ends a call under way: no answer event and no fault follow.
    static void cancel(CallId call);
    // Tests: every call under way ends so, as in a new process.
    static void reset();

private:
    enum class AnswerLog { None, Print, Json, Upload };
    struct Call {
        const char* method;
        const char* answerType;
        AnswerLog answerLog = AnswerLog::None;
    };
    static CallId call(const Call& c, const std::optional<kp::Value>& argument);
    static kp::RemotingConnection& connection();
};
