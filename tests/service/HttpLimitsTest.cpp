// What clients can make keltura-service hold and spend, and how it frames
// what it reads: connections and the memory they hold, slow and endless
// heads, stalls, running out of file descriptors, long pipelines, a client's
// early FIN, framing a proxy could read otherwise, Range and package names.
// Costs are the service's own counters (/debug/http) and what /proc says of
// the process after the load.
#include "HttpClient.h"
#include "service/ContentFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <thread>
#include <vector>

using namespace servicetest;

namespace {

constexpr qint64 kMB = 1024 * 1024;
// Whatever clients do, the service stays under this.
constexpr qint64 kMemoryBound = 300 * kMB;
// Peak resident size means little under AddressSanitizer, which keeps freed memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeMeansSomething = false;
#else
constexpr bool kResidentSizeMeansSomething = true;
#endif

const QByteArray kPage = "GET /about.html HTTP/1.1\r\nHost: x\r\n\r\n";

// Sockets closed when the test ends.
struct Sockets {
    std::vector<int> fds;
    ~Sockets()
    {
        for (int fd : fds)
            ::close(fd);
    }
    int open(int port)
    {
        const int fd = connectTo(port);
        if (fd >= 0)
            fds.push_back(fd);
        return fd;
    }
};

// Raises this process's descriptor limit (the service inherits it) and says
// how many connections both ends can hold, at most n.
int connectionsThereIsRoomFor(int n)
{
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
    return static_cast<int>(std::min<rlim_t>(n, (files.rlim_cur - 64) / 2 - 100));
}

qint64 stat(const kp::Value& stats, const char* name)
{
    return stats.is_object() && stats.contains(name) ? stats[name].get<qint64>() : -1;
}

QByteArray package(qint64 size)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 4096);
    return bytes;
}

} // namespace

TEST(HttpLimits, DownloadsNobodyReadsHoldNoPackageInMemory)
{
    QTemporaryDir content;
    QFile f(content.filePath("unit_1.zip"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(package(8 * kMB));
    f.close();
    ServiceProcess service({}, content.path());
    ASSERT_TRUE(service.running());

    // 200 clients ask for the package four times each and read nothing.
    Sockets clients;
    const QByteArray get = "GET /content/unit_1.zip HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int i = 0; i < 200; ++i) {
        const int fd = clients.open(service.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, get + get + get + get));
    }
    // Every client's answer has begun to come.
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(clients.fds.begin(), clients.fds.end(), [](int fd) { return waiting(fd) > 0; });
    }));
    const kp::Value stats = service.httpStats();
    EXPECT_GE(stat(stats, "peakHeld"), 0) << "no counters";
    EXPECT_LT(stat(stats, "peakHeld"), kMB) << "packages are streamed from the file";
    if (kResidentSizeMeansSomething) {
        EXPECT_LT(peakResident(service.pid()), kMemoryBound);
    }
}

TEST(HttpLimits, NearlyCompleteBodiesStayWithinTheHeldBudget)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    const qint64 size = 16 * kMB; // the default body limit
    const QByteArray head = "POST /afm/gateway HTTP/1.1\r\nHost: x\r\nContent-Length: " + QByteArray::number(size) + "\r\n\r\n";
    const QByteArray body(size - 1, 'x');

    // 60 clients send all but the last byte of a body at the limit.
    Sockets clients;
    for (int i = 0; i < 60; ++i) {
        const int fd = clients.open(service.port());
        ASSERT_GE(fd, 0);
        if (sendAll(fd, head))
            sendAll(fd, body); // fails where the service said no
    }
    int taken = 0, refused = 0;
    for (int fd : clients.fds) {
        sendAll(fd, "x", 1);
        const QByteArray status = statusLine(fd);
        if (status == "HTTP/1.1 400 Bad Request") // the body was read: it is no remoting request
            ++taken;
        else if (status.isEmpty() || status == "HTTP/1.1 503 Service Unavailable")
            ++refused;
    }
    EXPECT_EQ(taken + refused, 60);
    EXPECT_GE(taken, 1) << "bodies within the budget are still taken";
    const kp::Value stats = service.httpStats();
    EXPECT_GE(stat(stats, "peakHeld"), size);
    EXPECT_LE(stat(stats, "peakHeld"), 128 * kMB);
    EXPECT_EQ(stat(stats, "refusedBusy"), refused);
    if (kResidentSizeMeansSomething) {
        EXPECT_LT(peakResident(service.pid()), kMemoryBound);
    }
}

TEST(HttpLimits, IdleConnectionsCostNoCpu)
{
    const int n = connectionsThereIsRoomFor(9000);
    ServiceProcess service({"--max-connections", QString::number(n + 1)});
    ASSERT_TRUE(service.running());
    Sockets clients;
    for (int i = 0; i < n; ++i)
        ASSERT_GE(clients.open(service.port()), 0) << i;
    ASSERT_TRUE(waitFor([&] { return stat(service.httpStats(), "connections") > n; }));

    // Over two seconds of nothing, the service may use a twentieth of a core.
    const qint64 before = cpuTime(service.pid());
    QThread::msleep(2000);
    EXPECT_LT(cpuTime(service.pid()) - before, 100'000'000);
}

TEST(HttpLimits, ConnectionsAreCappedAndTheRestWaitTheirTurn)
{
    {
        ServiceProcess byDefault;
        ASSERT_TRUE(byDefault.running());
        EXPECT_EQ(stat(byDefault.httpStats(), "maxConnections"), 1024);
    }
    ServiceProcess service({"--max-connections", "8"});
    ASSERT_TRUE(service.running());
    Sockets holders, askers;
    for (int i = 0; i < 8; ++i)
        ASSERT_GE(holders.open(service.port()), 0);
    // Each asker's connection ends with its answer, making room for the next.
    for (int i = 0; i < 12; ++i) {
        const int fd = askers.open(service.port());
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, "GET /about.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    }
    for (int fd : holders.fds)
        ::shutdown(fd, SHUT_WR);
    for (int fd : askers.fds)
        EXPECT_EQ(statusLine(fd), "HTTP/1.1 200 OK");
    EXPECT_EQ(stat(service.httpStats(), "peakConnections"), 8);
}

TEST(HttpLimits, SlowHeadsAreCutOffAfterTheHeadTimeOut)
{
    ServiceProcess service({"--head-timeout", "1000", "--idle-timeout", "3000"});
    ASSERT_TRUE(service.running());
    // Each sends well within the idle time-out, and never a whole head.
    const struct {
        const char* name;
        QByteArray start;
        QByteArray drip;
    } cases[] = {
        {"a byte at a time", "GET /about.html HTTP/1.1\r\nHost: x\r\nX-Slow: ", "a"},
        {"blank lines before the request line", "", "\r\n"},
        {"a new request after an answer, slowly", kPage + "GET /about.html HTTP/1.1\r\n", "X: y\r\n"},
    };
    for (const auto& c : cases) {
        Sockets client;
        const int fd = client.open(service.port());
        ASSERT_GE(fd, 0);
        bool open = sendAll(fd, c.start);
        // A hang guard: the head time-out ends it long before.
        for (int i = 0; i < 200 && open; ++i) {
            QThread::msleep(200);
            open = sendAll(fd, c.drip);
            pollfd p{fd, POLLIN, 0};
            if (open && ::poll(&p, 1, 0) == 1 && (p.revents & (POLLHUP | POLLERR)))
                open = false;
        }
        EXPECT_FALSE(open) << c.name;
    }
    EXPECT_EQ(stat(service.httpStats(), "headTimeouts"), 3);
}

TEST(HttpLimits, EndlessTrailerLinesAreNotTaken)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    Sockets client;
    const int fd = client.open(service.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(sendAll(fd, "POST /afm/gateway HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n"));
    QByteArray lines;
    for (int i = 0; i < 1000; ++i)
        lines += "X-Trailer: " + QByteArray(50, 'a') + "\r\n";
    qint64 sent = 0;
    while (sent < 256 * kMB && sendAll(fd, lines))
        sent += lines.size();
    EXPECT_LT(sent, 16 * kMB);
}

TEST(HttpLimits, ClientsThatWaitOutAStallAreAnswered)
{
    // Stalls longer than the idle time-out: the whole process stopped, or its Qt thread busy.
    ServiceProcess service({"--idle-timeout", "1000"});
    ASSERT_TRUE(service.running());
    for (bool wholeProcess : {true, false}) {
        Sockets clients, staller, before;
        // Asks once before the stall and, while only the Qt thread is busy,
        // again during it. A whole process stopped may find its idle time-out
        // passed before it reads a request that came in the stall: a kept
        // connection closing as a request arrives is a race clients retry.
        const int early = (wholeProcess ? before : clients).open(service.port());
        ASSERT_GE(early, 0);
        ASSERT_TRUE(sendAll(early, kPage));
        ASSERT_EQ(statusLine(early), "HTTP/1.1 200 OK");
        if (wholeProcess) {
            ::kill(static_cast<pid_t>(service.pid()), SIGSTOP);
        } else {
            const int fd = staller.open(service.port());
            ASSERT_TRUE(sendAll(fd, "POST /debug/stall HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\n3000"));
            QThread::msleep(300); // lets the stall begin before the others ask
        }
        for (int i = 0; i < 4; ++i)
            ASSERT_GE(clients.open(service.port()), 0);
        for (int fd : clients.fds)
            ASSERT_TRUE(sendAll(fd, kPage));
        if (wholeProcess) {
            QThread::msleep(3000);
            ::kill(static_cast<pid_t>(service.pid()), SIGCONT);
        }
        for (int fd : clients.fds)
            EXPECT_EQ(statusLine(fd), "HTTP/1.1 200 OK") << (wholeProcess ? "process stopped" : "Qt thread busy");
    }
}

TEST(HttpLimits, RunningOutOfFileDescriptorsIsSaidAndCostsNoCpu)
{
    ServiceProcess service({}, {}, true, [] {
        rlimit files{100, 100};
        ::setrlimit(RLIMIT_NOFILE, &files);
    });
    ASSERT_TRUE(service.running());
    Sockets clients;
    for (int i = 0; i < 150; ++i)
        ASSERT_GE(clients.open(service.port()), 0) << i;
    EXPECT_TRUE(waitFor([&] { return service.errorOutput().contains("file descriptors"); }))
        << service.errorOutput().toStdString();
    const qint64 before = cpuTime(service.pid());
    QThread::msleep(1000);
    EXPECT_LT(cpuTime(service.pid()) - before, 200'000'000) << "a fifth of a core at most";
    for (int fd : clients.fds)
        ::close(fd);
    clients.fds.clear();
    EXPECT_EQ(httpRequest(service.base() + "/about.html").status, 200);
}

TEST(HttpLimits, ALongPipelineCostsTheSamePerRequest)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    // The service's CPU time per request, for a pipeline of n requests sent at once.
    auto perRequest = [&](int n) {
        Sockets client;
        const int fd = client.open(service.port());
        const qint64 before = cpuTime(service.pid());
        QByteArray all;
        for (int i = 0; i < n; ++i)
            all += "GET /missing HTTP/1.1\r\nHost: x\r\n\r\n";
        std::thread writer([&] { sendAll(fd, all); });
        int answers = 0;
        QByteArray got;
        char chunk[65536];
        while (answers < n) {
            const ssize_t r = ::recv(fd, chunk, sizeof chunk, 0);
            if (r <= 0)
                break;
            got.append(chunk, r);
            answers += got.count("HTTP/1.1 404");
            got = got.right(16);
        }
        writer.join();
        EXPECT_EQ(answers, n);
        return static_cast<double>(cpuTime(service.pid()) - before) / n;
    };
    const double shorter = perRequest(6000);
    const double longer = perRequest(60000);
    EXPECT_LT(longer, 1.6 * shorter) << shorter << " ns a request for 6000, " << longer << " for 60000";
}

TEST(HttpLimits, ARequestFollowedAtOnceByTheClientsFinIsAnswered)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    const struct {
        QByteArray request;
        QByteArray status;
    } cases[] = {
        {kPage, "HTTP/1.1 200 OK"},
        {"GET /about.html HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK"},
        {"POST /afm/gateway HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc", "HTTP/1.1 400 Bad Request"},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 30; ++i) {
            Sockets client;
            const int fd = client.open(service.port());
            ASSERT_TRUE(sendAll(fd, c.request));
            ::shutdown(fd, SHUT_WR);
            EXPECT_EQ(statusLine(fd), c.status) << c.request.toStdString() << " #" << i;
        }
    }
}

TEST(HttpLimits, AHeadEndingInLfCrLfIsComplete)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    for (QByteArray request : {QByteArray("GET /about.html HTTP/1.1\r\nHost: x\n\r\n"),
             QByteArray("GET /about.html HTTP/1.1\nHost: x\n\r\n")}) {
        Client c(service.port());
        c.send(request);
        EXPECT_EQ(c.next().statusLine, "HTTP/1.1 200 OK") << request.toStdString();
    }
}

TEST(HttpLimits, FramingOthersCouldReadOtherwiseIsRefusedAndCloses)
{
    ServiceProcess service;
    ASSERT_TRUE(service.running());
    // Each is followed by a request that must not be answered: whoever reads
    // the framing the other way would see it as smuggled in.
    const struct {
        const char* name;
        QByteArray request;
        QByteArray status;
    } cases[] = {
        {"two Transfer-Encoding fields",
            "POST /afm/gateway HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: identity\r\n\r\n"
            "0\r\n\r\n",
            "HTTP/1.1 400 Bad Request"},
        {"Transfer-Encoding on HTTP/1.0",
            "POST /afm/gateway HTTP/1.0\r\nConnection: keep-alive\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
            "HTTP/1.1 400 Bad Request"},
        {"a bare CR in a field value", "GET /about.html HTTP/1.1\r\nHost: x\r\nX-Note: a\rContent-Length: 0\r\n\r\n",
            "HTTP/1.1 400 Bad Request"},
        {"a vertical tab before Content-Length",
            "POST /afm/gateway HTTP/1.1\r\nHost: x\r\nContent-Length: \v3\r\n\r\nabc", "HTTP/1.1 400 Bad Request"},
        {"a form feed after Content-Length", "POST /afm/gateway HTTP/1.1\r\nHost: x\r\nContent-Length: 3\f\r\n\r\nabc",
            "HTTP/1.1 400 Bad Request"},
        {"two Host fields", "GET /about.html HTTP/1.1\r\nHost: x\r\nHost: y\r\n\r\n", "HTTP/1.1 400 Bad Request"},
        {"a transfer coding we do not know",
            "POST /afm/gateway HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n", "HTTP/1.1 501 Not Implemented"},
    };
    for (const auto& c : cases) {
        Client client(service.port());
        client.send(c.request + "GET /policy.html HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(client.next().statusLine, c.status) << c.name;
        EXPECT_TRUE(client.closedByService()) << c.name;
        EXPECT_FALSE(client.unread().contains("HTTP/1.1")) << c.name << ": " << client.unread().toStdString();
    }
}

TEST(HttpLimits, RangesAsRfc9110HasThemAndPackageNamesAnchored)
{
    QTemporaryDir content;
    const QByteArray zip = package(5000);
    for (QString name : {"unit_1.zip", "unit_2.zip\n"}) {
        QFile f(content.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zip);
    }
    ServiceProcess service({}, content.path());
    ASSERT_TRUE(service.running());
    const QString url = service.base() + "/content/unit_1.zip";
    const struct {
        QByteArray range;
        int status;
        QByteArray contentRange; // for 206
    } cases[] = {
        {"items=0-9", 200, {}},                         // a unit we do not know: ignored
        {"bytes=0-9,20-29", 200, {}},                   // several ranges: ignored, not one multipart answer
        {"bytes=9-0", 200, {}},                         // not a range: ignored
        {"bytes=10-19", 206, "bytes 10-19/5000"},
        {"bytes=4990-99999999999999999999", 206, "bytes 4990-4999/5000"}, // a last position past any number clamps
        {"bytes=-99999999999999999999", 206, "bytes 0-4999/5000"},
        {"bytes=99999999999999999999-", 416, {}},
        {"bytes=5000-", 416, {}},
    };
    for (const auto& c : cases) {
        HttpReply r = httpRequest(url, c.range);
        EXPECT_EQ(r.status, c.status) << c.range.toStdString();
        if (c.status == 200) {
            EXPECT_EQ(r.body, zip) << c.range.toStdString();
        }
        if (c.status == 206) {
            EXPECT_EQ(r.contentRange, c.contentRange) << c.range.toStdString();
        }
    }

    // A name with a newline at its end is no package name, whatever lies in the folder.
    EXPECT_FALSE(svc::ContentFiles::isPackageName("unit_2.zip\n"));
    EXPECT_TRUE(svc::ContentFiles::isPackageName("unit_2.zip"));
    Client c(service.port());
    c.send("GET /content/unit_2.zip%0A HTTP/1.1\r\nHost: x\r\n\r\n");
    Answer a = c.next();
    EXPECT_EQ(a.statusLine, "HTTP/1.1 404 Not Found");
    EXPECT_NE(a.body, zip);
}
