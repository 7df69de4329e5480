// ServiceManager against keltura-service on loopback: the argument objects the
// service receives, the answer event types, the fault event and the log.
#include "app/event/ServiceEvent.h"
#include "app/manager/ServiceManager.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"
#include "service/ServiceProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

using kp::Value;
using servicetest::ServiceProcess;

namespace {
// Turns the event loop until done() holds or the time is up, since answers are delivered only
// while this thread processes events. The condition is asked before the clock, so one that already
// holds returns at once, and it is asked again at the end, so one that came true in the last round
// still counts. With a condition that never holds, the function is a plain pause that keeps events
// moving.
bool waitFor(const std::function<bool()>& done, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Collects the events of the given types from the bus.
struct BusRecorder {
    // Every listener keeps a pointer to this recorder, so it must stay where it was built until
    // its destructor has taken the listeners off the bus. Events of all the given types land in
    // one list, in the order they arrive.
    explicit BusRecorder(std::vector<std::string> types)
    {
        for (const auto& t : types)
            ids.emplace_back(t, Messager::getInstance().addEventListener(t, [this](AppEvent& e) {
                // Type and data are copied, because the event is only lent to the listener for the
                // length of the call.
                events.push_back({e.type, e.data});
            }));
    }
    ~BusRecorder()
    {
        for (const auto& [t, id] : ids)
            Messager::getInstance().removeEventListener(t, id);
    }
    std::vector<std::pair<std::string, Value>> events;
    // The type is kept beside the id because removing a listener takes both.
    std::vector<std::pair<std::string, Messager::Id>> ids;
};

class ServiceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kp::Settings::reset();
        // The clock stands still at this value, and the expected syncTime of synchronizeUp below
        // is the same number.
        TimeUtil::setNow(1767225600);
        // Capturing starts before the first call, so the log checks can look at a whole test,
        // registration included.
        kp::Log::startCapture();
    }
    void TearDown() override
    {
        kp::Log::stopCapture();
        TimeUtil::resetNow();
        kp::Settings::reset();
    }
    // SetUp has just reset the settings, so a test must call this before its first operation or
    // the call goes to the default address.
    void useService(const ServiceProcess& s) { kp::Settings::set(kp::Settings::GATEWAY, s.base().toStdString()); }

    // Runs one operation; returns the answer event's data (null when none arrived).
    Value run(const std::string& type, const std::function<void()>& op)
    {
        // The recorder listens before op() runs and hears the fault event too, so a failed call
        // ends the wait at once instead of after 60 seconds.
        BusRecorder bus({type, ServiceManager::SERVICE_FAULT});
        op();
        EXPECT_TRUE(waitFor([&] { return !bus.events.empty(); })) << type;
        // EXPECT_TRUE lets the function go on, and ASSERT_TRUE cannot be used where a value is
        // returned, so the empty list is caught here before events[0] is read.
        if (bus.events.empty())
            return nullptr;
        EXPECT_EQ(bus.events[0].first, type) << bus.events[0].second.dump();
        // After a fault this is the fault's data, not null; the type check above is what fails the
        // test then.
        return bus.events[0].second;
    }
};
} // namespace

TEST_F(ServiceManagerTest, GatewayAddressFromTheSetting)
{
    EXPECT_EQ(ServiceManager::gateway(), "http://127.0.0.1:8765/afm/gateway");
    // The setting ends in a slash, yet the expected address has a single one before afm.
    kp::Settings::set(kp::Settings::GATEWAY, "https://example.org/");
    EXPECT_EQ(ServiceManager::gateway(), "https://example.org/afm/gateway");
    EXPECT_EQ(ServiceManager::applicationId(), 256);
}

// Runs a table of operations in order against one process, comparing what the service recorded
// with what each call should send. The order matters: registration supplies the id, login needs
// the first password and so stands before resetPassword, and the sign-ins after the loop rely on
// the changed password, nickname and school.
TEST_F(ServiceManagerTest, EveryOperationSendsItsArgumentObjectAndItsAnswerArrivesAsItsEvent)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    useService(service);
    ServiceManager::init();

    Value reg = run(ServiceEvent::REGISTER_COMPLETE, [] { ServiceManager::register_("pupil42", "Pw-Register-1"); });
    ASSERT_EQ(reg["err_no"], "0") << reg.dump();
    const int id = reg["results"]["id"];

    // One course log and three empty lists. Its createTime lies 600 before the fixed clock, so it
    // cannot be confused with the syncTime sent beside it.
    Value upload = {{"courseLog", Value::array({{{"courseId", 11}, {"studentId", id}, {"score", 80}, {"createTime", 1767225000}}})},
        {"courseLogDay", Value::array()}, {"sentenceLog", Value::array()}, {"unitLog", Value::array()}};

    struct Case {
        const char* name;
        std::function<void()> op;
        const char* method;
        Value argument; // null: no argument at all
        const char* event;
    } cases[] = {
        {"getVersion", [&] { ServiceManager::getVersion("android", "1.0.0", id); }, "Student.get_version",
            {{"type", "android"}, {"version_id", "1.0.0"}, {"memberId", id}, {"applicationId", 256}},
            ServiceEvent::GET_VERSION_COMPLETE},
        {"login", [] { ServiceManager::login("pupil42", "Pw-Register-1", 0); }, "Student.login",
            {{"name", "pupil42"}, {"password", "Pw-Register-1"}, {"syncTime", 0}, {"applicationId", 256}},
            ServiceEvent::LOGIN_COMPLETE},
        {"otherLogin", [] { ServiceManager::otherLogin("OPENID77", "小明", 1); }, "Student.other_login",
            {{"openId", "OPENID77"}, {"name", "小明"}, {"applicationId", 256}, {"source", 1}},
            ServiceEvent::LOGIN_COMPLETE},
        {"setNickname", [&] { ServiceManager::setNickname(id, "张三"); }, "Student.set_nickname",
            {{"memberId", id}, {"nickname", "张三"}}, ServiceEvent::SET_NICKNAME_COMPLETE},
        {"resetPassword", [&] { ServiceManager::resetPassword(id, "Pw-Register-1", "Pw-Changed-2"); },
            "Student.reset_password", {{"memberId", id}, {"password", "Pw-Changed-2"}, {"oldpassword", "Pw-Register-1"}},
            ServiceEvent::RESET_PASSWORD_COMPLETE},
        {"bindGrade", [&] { ServiceManager::bindGrade(id, 2, 20, "高中二年级（20）班"); }, "Student.set_class",
            {{"memberId", id}, {"gradeId", 2}, {"classNo", 20}, {"classNam", "高中二年级（20）班"}, {"applicationId", 256}},
            ServiceEvent::BIND_GRADE_COMPLETE},
        {"bindClass", [&] { ServiceManager::bindClass(id, 100112); }, "Student.bind_class",
            {{"memberId", id}, {"classId", 100112}, {"applicationId", 256}}, ServiceEvent::BIND_CLASS_COMPLETE},
        {"getProvince", [] { ServiceManager::getProvince(); }, "Student.getProvince", nullptr,
            ServiceEvent::GET_PROVINCE_COMPLETE},
        {"getCity", [] { ServiceManager::getCity(2); }, "Student.getCity", {{"provinceId", 2}},
            ServiceEvent::GET_CITY_COMPLETE},
        {"getCounty", [] { ServiceManager::getCounty(108); }, "Student.getCounty", {{"cityId", 108}},
            ServiceEvent::GET_COUNTY_COMPLETE},
        {"getSchool", [] { ServiceManager::getSchool(2, 100, 0); }, "Student.get_school",
            {{"provinceId", 2}, {"cityId", 100}, {"countyId", 0}, {"type", 3}}, ServiceEvent::GET_SCHOOL_COMPLETE},
        {"getSearchSchool", [] { ServiceManager::getSearchSchool("启航", 1); }, "Student.get_school_auto",
            {{"name", "启航"}, {"page", 1}, {"type", 3}}, ServiceEvent::SEARCH_SCHOOL_COMPLETE},
        {"setSchoolInfo", [&] { ServiceManager::setSchoolInfo(id, 2, 100, 0, 1001, "东城区启航中学"); },
            "Student.set_school_info",
            {{"id", id}, {"provinceId", 2}, {"cityId", 100}, {"countyId", 0}, {"schoolId", 1001},
                {"schoolName", "东城区启航中学"}, {"applicationId", 256}},
            ServiceEvent::SET_SCHOOL_INFO_COMPLETE},
        {"setBookId", [&] { ServiceManager::setBookId(id, 1, 2); }, "Student.set_bookid",
            {{"id", id}, {"curriculumId", 1}, {"bookId", 2}, {"applicationId", 256}}, ServiceEvent::SET_BOOKID_COMPLETE},
        {"download", [&] { ServiceManager::download(id, 101); }, "Student.download",
            {{"memberId", id}, {"unitId", 101}, {"applicationId", 256}, {"packageSource", 1}},
            ServiceEvent::DOWNLOAD_COMPLETE},
        {"synchronize", [&] { ServiceManager::synchronize(id, -1); }, "Student.synchronize",
            {{"memberId", id}, {"syncTime", -1}, {"applicationId", 256}}, ServiceEvent::SYNCHRONIZE_COMPLETE},
        {"synchronizeUp", [&] { ServiceManager::synchronizeUp(id, upload); }, "Student.synchronize_up",
            {{"memberId", id}, {"data", upload}, {"applicationId", 256}, {"syncTime", 1767225600}},
            ServiceEvent::SYNCHRONIZE_UP_COMPLETE},
    };
    for (const auto& c : cases) {
        Value answer = run(c.event, c.op);
        // An err_no of any value passes here, so a refusal by the service does not fail the case;
        // the loop is about what was sent.
        EXPECT_TRUE(answer.contains("err_no")) << c.name << ": " << answer.dump();
        Value calls = service.calls();
        ASSERT_FALSE(calls.empty()) << c.name;
        // run() has waited for the answer, so the last recorded call belongs to this case.
        const Value& got = calls.back();
        EXPECT_EQ(got["method"], c.method) << c.name;
        if (c.argument.is_null()) {
            EXPECT_FALSE(got.contains("argument")) << c.name << " sent " << got.dump();
        } else {
            // The whole object is compared, so an extra field fails as well as a missing one.
            EXPECT_EQ(got["argument"], c.argument) << c.name;
            // Integers travel as integers (beyond AMF3's 29 bits, as whole doubles), texts as texts.
            for (auto it = c.argument.begin(); it != c.argument.end(); ++it) {
                const Value& sent = got["argument"][it.key()];
                // AMF3 integers are signed 29-bit numbers, so 1 << 28 (268435456) is the first
                // positive value that does not fit. The syncTime 1767225600 is therefore expected
                // as a double, while 256 and -1 stay integers.
                bool wide = it.value().is_number_integer() && std::llabs(it.value().get<long long>()) >= (1LL << 28);
                // The comparison above accepts a whole double as equal to an integer, so the kind
                // is checked separately. For a text or an object wide is false and both sides must
                // be false. Only the top level is walked; numbers inside data are not checked for
                // kind.
                EXPECT_EQ(wide ? sent.is_number_float() : sent.is_number_integer(), it.value().is_number_integer())
                    << c.name << "." << it.key();
                EXPECT_EQ(sent.is_string(), it.value().is_string()) << c.name << "." << it.key();
            }
        }
    }

    // What the readers take arrived: the sign-in answer after the changes above.
    Value signedIn = run(ServiceEvent::LOGIN_COMPLETE, [] { ServiceManager::login("pupil42", "Pw-Changed-2", 0); });
    EXPECT_EQ(signedIn["err_no"], "0");
    EXPECT_EQ(signedIn["results"]["student"]["schoolId"], 1001);
    EXPECT_EQ(signedIn["results"]["student"]["nickname"], "张三");
    // The old password is refused with an ordinary answer: it arrives as LOGIN_COMPLETE with an
    // err_msg, not as the fault event.
    Value wrong = run(ServiceEvent::LOGIN_COMPLETE, [] { ServiceManager::login("pupil42", "Pw-Register-1", 0); });
    EXPECT_EQ(wrong["err_msg"], "用户名或密码错误");

    // One log line per operation, no password in any of them; the answers written as the readers log them.
    for (const auto& line : kp::Log::captured()) {
        EXPECT_EQ(line.find("Pw-Register-1"), std::string::npos) << line;
        EXPECT_EQ(line.find("Pw-Changed-2"), std::string::npos) << line;
    }
    EXPECT_TRUE(kp::Log::contains("ServiceManager.login(name=pupil42, syncTime=0)"));
    EXPECT_TRUE(kp::Log::contains("ServiceManager.getProvince()"));
    EXPECT_TRUE(kp::Log::contains("err_no : 0"));              // print of an answer
    EXPECT_TRUE(kp::Log::contains("----schoolName : 东城区启航中学")); // nested, one "----" deeper
    EXPECT_TRUE(kp::Log::contains("上行返回结果:{\"err_no\":\"0\""));
    // The expected text stops partway through the JSON, so the fields after the name are left
    // open.
    EXPECT_TRUE(kp::Log::contains("{\"err_no\":\"0\",\"err_msg\":\"\",\"results\":{\"name\":\"qq_OPENID77\""));
}

TEST_F(ServiceManagerTest, ServiceStoppedMidCallGivesTheFaultEventAndNoAnswer)
{
    // Answers are held back 5000 ms, so stopping the service after about 300 ms finds both calls
    // still open.
    ServiceProcess service({"--answer-delay", "5000"});
    ASSERT_TRUE(service.running());
    useService(service);
    // The two answer types are recorded too, so an answer that came through would be counted and
    // fail the checks below.
    BusRecorder bus({ServiceEvent::GET_PROVINCE_COMPLETE, ServiceEvent::SYNCHRONIZE_UP_COMPLETE, ServiceManager::SERVICE_FAULT});
    ServiceManager::getProvince();
    ServiceManager::synchronizeUp(7, Value::object());
    waitFor([] { return false; }, 300); // both requests reach the service
    service.stop();
    ASSERT_TRUE(waitFor([&] { return bus.events.size() >= 2; }));
    // Another 200 ms leave room for a late extra event; only then does a count of exactly two mean
    // one fault per call.
    waitFor([] { return false; }, 200);
    ASSERT_EQ(bus.events.size(), 2u);
    // A set, because the two faults may come in either order. Two events and two different methods
    // mean that each call failed once.
    std::set<std::string> methods;
    for (const auto& [type, data] : bus.events) {
        EXPECT_EQ(type, ServiceManager::SERVICE_FAULT);
        methods.insert(data["method"].get<std::string>());
        EXPECT_EQ(data["code"], "NetConnection.Call.Failed");
    }
    EXPECT_EQ(methods, (std::set<std::string>{"Student.getProvince", "Student.synchronize_up"}));
    EXPECT_TRUE(kp::Log::contains("上行错误"));
    EXPECT_TRUE(kp::Log::contains("NetConnection.Call.Failed")); // the status code is logged
}
