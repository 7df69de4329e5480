// keltura-service's HTTP on loopback with raw sockets, curl and ApacheBench:
// connection close and keep-alive, pipelining, the body limit, 100-continue
// and the idle time-out (with the server in this process too).
#include "HttpClient.h"
#include "platform/net/AmfPacket.h"
#include "service/HttpServer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using servicetest::Answer;
using servicetest::Client;
using servicetest::ServiceProcess;
using servicetest::waitFor;

namespace {

// A call without arguments, encoded as a packet. The response target /1 comes back in the answer
// as /1/onResult, which the last test relies on.
QByteArray provinceCall()
{
    kp::AmfPacket p;
    p.messages.push_back(kp::AmfMessage{"Student.getProvince", "/1", kp::AmfPacket::arguments(nullptr)});
    return QByteArray::fromStdString(p.encode());
}

// Builds a whole request whose length is taken from the body. The extra text must be complete
// header lines, each with its own line ending, because the blank line that ends the head follows
// it directly.
QByteArray post(const QByteArray& version, const QByteArray& body, const QByteArray& extra = {})
{
    return "POST /afm/gateway " + version + "\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\n" + extra + "\r\n" + body;
}

} // namespace

TEST(Http, TheAnswerToHttp10ClosesUnlessKeepAliveWasAsked)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());

    Client plain(service.port());
    plain.send(post("HTTP/1.0", provinceCall()));
    Answer a = plain.next();
    // The status line names HTTP/1.1 even though the request was HTTP/1.0; whether the connection
    // stays open is told by the Connection header.
    EXPECT_EQ(a.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(a.has("Connection: close"));
    EXPECT_TRUE(a.has("Content-Type: application/x-amf"));
    EXPECT_EQ(kp::AmfPacket::decode(a.body.toStdString()).messages.at(0).body["err_no"], "0");
    EXPECT_TRUE(plain.closedByService());

    Client kept(service.port());
    // Repeating the call on one connection shows that it really is reused, not just announced as
    // kept. The header has to be sent with each request, since HTTP/1.0 closes without it.
    for (int i = 0; i < 3; ++i) {
        kept.send(post("HTTP/1.0", provinceCall(), "Connection: Keep-Alive\r\n"));
        Answer k = kept.next();
        EXPECT_EQ(k.statusLine, "HTTP/1.1 200 OK") << i;
        EXPECT_TRUE(k.has("Connection: keep-alive")) << i;
    }
    EXPECT_TRUE(kept.connected());

    // HTTP/1.1 stays open unless the client closes.
    Client eleven(service.port());
    eleven.send("GET /about.html HTTP/1.1\r\nHost: x\r\n\r\n");
    Answer page = eleven.next();
    EXPECT_EQ(page.statusLine, "HTTP/1.1 200 OK");
    // Staying open is the default in HTTP/1.1, so the answer doesn't mention it. The second
    // request, on the same connection, asks for the close and gets it confirmed.
    EXPECT_FALSE(page.has("Connection:"));
    eleven.send("GET /about.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(eleven.next().has("Connection: close"));
    EXPECT_TRUE(eleven.closedByService());
}

TEST(Http, PipelinedRequestsAreAnsweredInOrder)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    Client c(service.port());
    // Six requests leave in one send, and the differing statuses show the order: 200, 404, 400,
    // 200, 405, 404. A refusal of a well-framed request must not cost the ones behind it, so the
    // undecodable body in the third one ends nothing.
    c.send(post("HTTP/1.1", provinceCall()) + "GET /missing HTTP/1.1\r\nHost: x\r\n\r\n" + post("HTTP/1.1", "garbage")
        + "HEAD /policy.html HTTP/1.1\r\nHost: x\r\n\r\n" + "GET /afm/gateway HTTP/1.1\r\nHost: x\r\n\r\n"
        + "GET /content/../../etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n"); // not normalised by a client library
    EXPECT_EQ(c.next().statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(c.next().statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_EQ(c.next().statusLine, "HTTP/1.1 400 Bad Request");
    // An answer to HEAD states a length but carries no body. The reader is told so with true;
    // otherwise it would take the following answer for the page.
    Answer head = c.next(true);
    EXPECT_EQ(head.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(head.has("Content-Length: ")) << "the length of the page not sent";
    Answer wrongMethod = c.next();
    EXPECT_EQ(wrongMethod.statusLine, "HTTP/1.1 405 Method Not Allowed");
    EXPECT_TRUE(wrongMethod.has("Allow: POST"));
    EXPECT_EQ(c.next().statusLine, "HTTP/1.1 404 Not Found");
    // None of these refusals closes the connection, because the end of each request was known. The
    // 413 in the next test differs in this.
    EXPECT_TRUE(c.connected());
}

TEST(Http, ABodyOverTheLimitGets413BeforeItIsSent)
{
    ServiceProcess service; // the default limit: 16 MB
    ASSERT_TRUE(service.running());
    // This is 16777216 bytes. The announced 60000000 lies well above it, and the body sent further
    // down matches it exactly.
    const qint64 limit = 16 * 1024 * 1024;

    // Only the head goes out: the answer comes without the body being sent.
    Client big(service.port());
    big.send("POST /afm/gateway HTTP/1.1\r\nHost: x\r\nContent-Length: 60000000\r\n\r\n");
    Answer a = big.next();
    EXPECT_EQ(a.statusLine, "HTTP/1.1 413 Content Too Large");
    EXPECT_TRUE(a.has("Connection: close"));
    // The announced body was not read, so later bytes on this connection could not be told apart
    // from a new request. Closing is the way out.
    EXPECT_TRUE(big.closedByService());

    // A body at the limit is read and handed on (garbage AMF: 400).
    Client atLimit(service.port());
    atLimit.send(post("HTTP/1.1", QByteArray(limit, 'x')));
    // A 400 instead of 413 proves that the body passed the size check and reached the decoder,
    // which then refused its content.
    EXPECT_EQ(atLimit.next().statusLine, "HTTP/1.1 400 Bad Request");

    // curl sending 60 MB sees the 413 whether or not it waits for 100-continue.
    ASSERT_FALSE(QStandardPaths::findExecutable("curl").isEmpty()) << "curl (scripts/deps.sh) is needed";
    QTemporaryDir dir;
    QFile f(dir.filePath("big.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Growing the empty file fills it with zeros, so the large upload needs no buffer in the test.
    f.resize(60000000);
    f.close();
    // For a body this large curl asks for 100-continue by itself. An Expect header with nothing
    // after the colon makes curl leave it out, so the second pass sends the body without waiting.
    for (QStringList extra : {QStringList{}, QStringList{"-H", "Expect:"}}) {
        QProcess curl;
        // The answer's body is thrown away and only the status code is written to standard output,
        // so the comparison below can be exact.
        curl.start("curl", QStringList{"-s", "-o", "/dev/null", "-w", "%{http_code}", "--data-binary", "@" + f.fileName(),
                               "-H", "Content-Type: application/x-amf"}
                + extra + QStringList{service.base() + "/afm/gateway"});
        ASSERT_TRUE(curl.waitForFinished(60000));
        EXPECT_EQ(curl.readAllStandardOutput(), "413") << extra.join(' ').toStdString();
    }
}

TEST(Http, ASmallerLimitIsASettingAndChunkedBodiesCountToo)
{
    ServiceProcess service({"--max-body", "1000"});
    ASSERT_TRUE(service.running());
    QByteArray call = provinceCall();

    Client chunked(service.port());
    // The chunk size has to be written in hexadecimal, hence the base 16. This call stays under
    // the limit of 1000 and is answered normally.
    chunked.send("POST /afm/gateway HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
        + QByteArray::number(call.size(), 16) + "\r\n" + call + "\r\n0\r\n\r\n");
    EXPECT_EQ(chunked.next().statusLine, "HTTP/1.1 200 OK");
    // 400 in hexadecimal is 1024, which is over 1000. No closing chunk is sent, so the refusal has
    // to come from the running size and not from the finished body. It also shows that the limit
    // holds for a later request on a kept connection.
    chunked.send("POST /afm/gateway HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n400\r\n" + QByteArray(1024, 'y'));
    EXPECT_EQ(chunked.next().statusLine, "HTTP/1.1 413 Content Too Large");
    EXPECT_TRUE(chunked.closedByService());

    Client sized(service.port());
    sized.send("POST /afm/gateway HTTP/1.1\r\nHost: x\r\nContent-Length: 1001\r\n\r\n");
    EXPECT_EQ(sized.next().statusLine, "HTTP/1.1 413 Content Too Large");
}

TEST(Http, ExpectContinueGetsTheInterimAnswerFirst)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    Client c(service.port());
    QByteArray call = provinceCall();
    // Only the head is sent here. The body follows after the interim answer has been read, and the
    // final answer is then the second one on the same connection.
    c.send("POST /afm/gateway HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: "
        + QByteArray::number(call.size()) + "\r\n\r\n");
    EXPECT_EQ(c.next().statusLine, "HTTP/1.1 100 Continue");
    c.send(call);
    EXPECT_EQ(c.next().statusLine, "HTTP/1.1 200 OK");
}

TEST(Http, IdleAndHalfSentConnectionsCloseAfterTheTimeOut)
{
    svc::HttpLimits limits;
    limits.idleTimeoutMs = 1000;
    // The handler echoes the path, so each answer shows which request it belongs to. Listening on
    // port 0 lets the system pick a free port, and a result of 0 means that listening failed.
    svc::HttpServer server(limits, [](const svc::HttpRequest& r) { return svc::HttpResponse::text(200, r.path); });
    const quint16 port = server.listen(0);
    ASSERT_NE(port, 0);

    // Three ways to be idle: no byte sent, finished requests with nothing after them, and a head
    // without its end.
    Client silent(port), used(port), partial(port);
    // Half a request counts as idle too, or a client could hold a connection forever.
    partial.send("POST /afm/gateway HTTP/1.1\r\nHost: x\r\n");
    used.send("GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(used.next().body, "/a");
    used.send("GET /b HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(used.next().body, "/b");
    EXPECT_TRUE(silent.closedByService());
    EXPECT_TRUE(partial.closedByService());
    // The half-sent request is closed without any answer, not even an error.
    EXPECT_TRUE(partial.unread().isEmpty());
    EXPECT_TRUE(used.closedByService());
    // The server may drop its side slightly after the clients see the close, so the count is
    // waited for. The peak of 3 shows that all the connections were open at the same time.
    EXPECT_TRUE(waitFor([&] { return server.connectionCount() == 0; }));
    EXPECT_EQ(server.stats().peakConnections, 3);
}

TEST(Http, TheIdleTimeOutIsASetting)
{
    ServiceProcess service({"--idle-timeout", "300"});
    ASSERT_TRUE(service.running());
    Client silent(service.port());
    // Checked first so that a failed connection can't pass for one closed by the time-out.
    ASSERT_TRUE(silent.connected());
    // The default (30 s) would outlast this wait: only the setting closes it in time.
    EXPECT_TRUE(silent.closedByService(20000));
}

TEST(Http, ApacheBenchFinishesWithAndWithoutKeepAlive)
{
    const QString ab = QStandardPaths::findExecutable("ab");
    ASSERT_FALSE(ab.isEmpty()) << "ApacheBench (apache2-utils, scripts/deps.sh) is needed";
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    QTemporaryDir dir;
    QFile req(dir.filePath("province.amf"));
    ASSERT_TRUE(req.open(QIODevice::WriteOnly));
    req.write(provinceCall());
    req.close();
    // ab speaks HTTP/1.0, so the first pass opens a new connection for each request, and -k asks
    // for keep-alive in the second. Both post the same file 2000 times, 20 at a time.
    for (QStringList extra : {QStringList{}, QStringList{"-k"}}) {
        QProcess run;
        run.start(ab, extra + QStringList{"-q", "-n", "2000", "-c", "20", "-s", "60", "-p", req.fileName(), "-T",
                              "application/x-amf", service.base() + "/afm/gateway"});
        ASSERT_TRUE(run.waitForFinished(240000)) << "ab did not finish";
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        EXPECT_EQ(run.exitCode(), 0) << out.toStdString() << run.readAllStandardError().toStdString();
        EXPECT_TRUE(out.contains(QRegularExpression("Complete requests:\\s+2000\\n"))) << out.toStdString();
        EXPECT_TRUE(out.contains(QRegularExpression("Failed requests:\\s+0\\n"))) << out.toStdString();
        // ab prints this line only when some answer had another status. Such answers need not
        // count as failed, so the check above would not be enough.
        EXPECT_FALSE(out.contains("Non-2xx")) << out.toStdString();
        if (!extra.isEmpty()) {
            EXPECT_TRUE(out.contains(QRegularExpression("Keep-Alive requests:\\s+2000\\n"))) << out.toStdString();
        }
    }
}

TEST(Http, WorkBeforeTheHandOffHoldsUpNoOtherClient)
{
    // The first request's preparation is held on its own thread until the
    // second request has been answered by the Qt thread.
    std::mutex m;
    // These are declared before the server because its callbacks hold references to them, so they
    // are destroyed after it. The flag is atomic since the preparing threads write it while
    // release is guarded by the mutex.
    std::condition_variable cv;
    bool release = false;
    std::atomic<bool> preparedOffTheQtThread{true};
    const std::thread::id qtThread = std::this_thread::get_id();
    // Answers with what the preparation stored, or with the bare path if it stored nothing. The
    // cast must name the type that setPrepare's callback puts there, a QByteArray, because the
    // pointer itself no longer carries it.
    svc::HttpServer server({}, [](const svc::HttpRequest& r) {
        return svc::HttpResponse::text(200, r.prepared ? *static_cast<QByteArray*>(r.prepared.get()) : r.path);
    });
    server.setPrepare([&](svc::HttpRequest& r) {
        if (std::this_thread::get_id() == qtThread)
            preparedOffTheQtThread = false;
        r.prepared = std::make_shared<QByteArray>("prepared " + r.path);
        if (r.path == "/slow") {
            std::unique_lock lock(m);
            // Waiting gives up the mutex, so the test can set release. The minute is a bound that
            // keeps a failing run from hanging.
            cv.wait_for(lock, std::chrono::seconds(60), [&] { return release; });
        }
    });
    const quint16 port = server.listen(0);
    ASSERT_NE(port, 0);
    Client slow(port), quick(port);
    slow.send("GET /slow HTTP/1.1\r\nHost: x\r\n\r\n");
    quick.send("GET /quick HTTP/1.1\r\nHost: x\r\n\r\n");
    // This answer arrives while /slow is still held, which would be impossible if preparing
    // blocked the Qt thread.
    EXPECT_EQ(quick.next().body, "prepared /quick");
    {
        // Setting the flag under the mutex keeps the change from falling between the waiter's
        // check and its sleep, where the notification would be lost.
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    EXPECT_EQ(slow.next().body, "prepared /slow");
    EXPECT_TRUE(preparedOffTheQtThread);
}

TEST(Http, ARemotingBodyIsAnsweredOrRefusedFromItsDecoding)
{
    // Decoded on the connection's thread, then answered on the Qt thread.
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    Client c(service.port());
    c.send(post("HTTP/1.1", "not amf at all"));
    const Answer bad = c.next();
    EXPECT_TRUE(bad.statusLine.startsWith("HTTP/1.1 400")) << bad.statusLine.toStdString();
    // The text comes from the failed decoding, so it shows that the reason was carried over to the
    // answer.
    EXPECT_TRUE(bad.body.startsWith("bad remoting request: ")) << bad.body.toStdString();
    Client good(service.port());
    good.send(post("HTTP/1.1", provinceCall()));
    const Answer ok = good.next();
    EXPECT_TRUE(ok.statusLine.startsWith("HTTP/1.1 200"));
    EXPECT_EQ(kp::AmfPacket::decode(ok.body.toStdString()).messages.at(0).target, "/1/onResult");
}
