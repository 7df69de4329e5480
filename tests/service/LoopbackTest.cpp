// The service as a process on loopback, reached through the remoting connection.
#include "ServiceProcess.h"
#include "platform/net/RemotingConnection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using kp::RemotingConnection;
using kp::RemotingFault;
using kp::Value;
using servicetest::httpRequest;
using servicetest::ServiceProcess;
using servicetest::waitFor;

TEST(Loopback, CallsOverlapAndEachGetsItsOwnAnswer)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    RemotingConnection conn;
    conn.connectTo(service.gateway());
    std::vector<std::string> answers;
    int faults = 0;
    // Makes a success handler that records the call's tag with its err_no. The tag is captured by
    // value because the parameter is gone by the time the answer arrives.
    auto note = [&](const std::string& tag) {
        return [&answers, tag](const Value& v) { answers.push_back(tag + ":" + v["err_no"].get<std::string>()); };
    };
    auto fault = [&](const RemotingFault&) { ++faults; };
    conn.call("Student.register", Value{{"name", "loop01"}, {"password", "pw-123"}, {"applicationId", 256}, {"type", 1}},
        note("register"), fault);
    conn.call("Student.getProvince", std::nullopt, note("province"), fault);
    conn.call("Student.getCity", Value{{"provinceId", 2}}, note("city"), fault);
    conn.close(); // does not end the calls under way
    // Faults are counted too, so a failed call ends the wait at once and shows up in the next
    // check instead of as a time-out.
    ASSERT_TRUE(waitFor([&] { return answers.size() + faults == 3; }));
    EXPECT_EQ(faults, 0);
    // The calls overlap and may be answered in any order, so the tags are sorted before comparing.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"city:0", "province:0", "register:0"}));

    Value calls = service.calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& c : calls) {
        if (c["method"] == "Student.getProvince") {
            // A call made with nullopt must arrive with no argument at all, which is different
            // from an empty one.
            EXPECT_FALSE(c.contains("argument"));
        }
    }
}

TEST(Loopback, ServiceFaultsAndTransportFailuresReachTheFaultHandler)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    RemotingConnection conn;
    std::vector<std::string> codes;
    conn.setStatusHandler([&](const std::string& code) { codes.push_back(code); });
    conn.connectTo(service.gateway());
    RemotingFault got;
    bool done = false;
    // Both handlers set done, so the wait ends either way. The code checked afterwards tells
    // whether the fault handler ran.
    conn.call("Student.nothing", Value::object(), [&](const Value&) { done = true; },
        [&](const RemotingFault& f) { got = f; done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(got.code, "Server.ResourceUnavailable");
    EXPECT_TRUE(codes.empty()); // a refusal is the caller's, not a status of the connection

    // The port is read before stopping, so the second connection goes to an address where the
    // service no longer listens.
    int port = service.port();
    service.stop();
    done = false;
    conn.connectTo("http://127.0.0.1:" + std::to_string(port) + "/afm/gateway");
    conn.call("Student.getProvince", std::nullopt, [&](const Value&) { done = true; },
        [&](const RemotingFault& f) { got = f; done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    EXPECT_EQ(got.code, "NetConnection.Call.Failed");
    // A transport failure is reported twice, to the call's fault handler and once to the status
    // handler, whereas the refusal above reached only the former.
    EXPECT_EQ(codes, std::vector<std::string>{"NetConnection.Call.Failed"});
}

TEST(Loopback, ACancelledCallRunsNeitherHandler)
{
    // The delay of 200 ms keeps the first call under way long enough to be cancelled.
    ServiceProcess service({"--answer-delay", "200"});
    ASSERT_TRUE(service.running());
    RemotingConnection conn;
    conn.connectTo(service.gateway());
    int cancelledRan = 0;
    std::string answer;
    const auto first = conn.call("Student.getProvince", std::nullopt, [&](const Value&) { ++cancelledRan; },
        [&](const RemotingFault&) { ++cancelledRan; });
    const auto second = conn.call("Student.getCity", Value{{"provinceId", 2}},
        [&](const Value& v) { answer = v["err_no"].get<std::string>(); }, [&](const RemotingFault& f) { answer = f.code; });
    // Call numbers start above 0 or at least avoid it, and two calls under way have different
    // ones, so cancel() can tell them apart.
    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(conn.cancel(first));
    EXPECT_FALSE(conn.cancel(first)) << "no longer under way";
    // The first call's answer was due before the second's.
    ASSERT_TRUE(waitFor([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, "0");
    EXPECT_EQ(cancelledRan, 0);
    // A finished call is treated like a cancelled one: its number no longer matches anything under
    // way.
    EXPECT_FALSE(conn.cancel(second)) << "answered";
}

TEST(Loopback, IdleTimeoutEndsACallWithAFault)
{
    // The answer is held an hour, so it can never beat the time-out however slow the machine.
    ServiceProcess service({"--answer-delay", "3600000"});
    ASSERT_TRUE(service.running());
    RemotingConnection conn;
    // Set before the call, so the 300 ms apply to it. The same number is looked for in the fault's
    // description below.
    conn.setIdleTimeout(300);
    conn.connectTo(service.gateway());
    RemotingFault got;
    bool answered = false, faulted = false;
    conn.call("Student.getProvince", std::nullopt, [&](const Value&) { answered = true; },
        [&](const RemotingFault& f) { got = f; faulted = true; });
    // A hang guard only; the default time-out of two minutes would outlast it.
    ASSERT_TRUE(waitFor([&] { return faulted || answered; }, 60000));
    EXPECT_TRUE(faulted);
    EXPECT_FALSE(answered);
    EXPECT_NE(got.description.find("300 ms"), std::string::npos) << got.description;
}

TEST(Loopback, PackagesPagesAndNoWayOutOfTheFolder)
{
    QTemporaryDir content;
    QByteArray zip(5000, '\0');
    // Bytes that change with their position make a range cut at the wrong place visible. Byte 0 is
    // 0, while byte 1000 is 7000 modulo 256, which is 88.
    for (int i = 0; i < zip.size(); ++i)
        zip[i] = static_cast<char>(i * 7);
    QFile f(content.path() + "/curriculum_1_book_1_unit_101.zip");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(zip);
    f.close();
    // The file lies beside the content folder, one level up. Its name includes that of the
    // temporary folder, so runs at the same time don't collide.
    QFile secret(QFileInfo(content.path()).absolutePath() + "/outside-" + QFileInfo(content.path()).fileName() + ".zip");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret");
    secret.close();

    ServiceProcess service({}, content.path());
    ASSERT_TRUE(service.running());
    RemotingConnection conn;
    conn.connectTo(service.gateway());
    std::string url;
    conn.call("Student.download", Value{{"memberId", 1}, {"unitId", 101}, {"applicationId", 256}, {"packageSource", 1}},
        [&](const Value& v) { url = v["results"]["url"]; }, nullptr);
    // The address comes from the service's own answer, so the requests below also check that the
    // link it hands out works.
    ASSERT_TRUE(waitFor([&] { return !url.empty(); }));

    auto whole = httpRequest(QString::fromStdString(url));
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.contentLength, 5000);
    EXPECT_EQ(whole.body, zip);
    // Both ends of a range count, so 1000-1999 is 1000 bytes. The form -10 means the last ten,
    // here 4990 to 4999, and a start of 9000 lies past the 5000 bytes, which gives 416.
    auto part = httpRequest(QString::fromStdString(url), "bytes=1000-1999");
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.contentRange, "bytes 1000-1999/5000");
    EXPECT_EQ(part.body, zip.mid(1000, 1000));
    EXPECT_EQ(httpRequest(QString::fromStdString(url), "bytes=-10").body, zip.right(10));
    EXPECT_EQ(httpRequest(QString::fromStdString(url), "bytes=9000-").status, 416);

    QString outside = QFileInfo(secret).fileName();
    // The first two paths turn into ../ and the file's name once decoded, and the third has it in
    // plain form. All must look the same as the file that is simply missing, a 404 without the
    // content.
    for (QString path : {"/content/..%2F" + outside, "/content/%2E%2E%2F" + outside, "/content/../" + outside,
             QString("/content/missing.zip")}) {
        auto r = httpRequest(service.base() + path);
        EXPECT_EQ(r.status, 404) << path.toStdString();
        EXPECT_FALSE(r.body.contains("secret")) << path.toStdString();
    }
    // The temporary folder cleans up only what is inside it, so this file has to be removed by
    // hand.
    secret.remove();

    for (const char* page : {"/about.html", "/problem.html", "/policy.html"}) {
        auto r = httpRequest(service.base() + page);
        EXPECT_EQ(r.status, 200) << page;
        EXPECT_TRUE(r.body.contains("<html")) << page;
    }
}
