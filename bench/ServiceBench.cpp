// keltura-service under load, measured from outside on loopback: 50 keep-alive
// connections calling "Student.getProvince" while one more uploads 1000 log
// rows (arg 0: one upload during the run; arg 1: uploads back to back for the
// whole run, the worst case for a service that answers one call at a time);
// then ApacheBench as a second, independent client.
// Counters: calls_per_s, p99_ms, failed (must stay 0), uploads, upload_p99_ms.
#include "UploadRows.h"
#include "platform/net/AmfPacket.h"
#include "service/ServiceProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using kp::Value;

namespace {

// Starts the service as its own process and loads it through plain blocking sockets, one
// Connection per thread. The request bodies are encoded once by callBody, and the threads then
// send the same bytes over and over, so the client's encoding stays out of the latencies. The
// first province answer is checked in full and becomes the pattern for the rest. Each thread keeps
// its own list of times, and these are merged after the threads have been joined. The ab run sends
// the same province request from a file and reads its figures out of the tool's printed report.
constexpr int kConnections = 50;
constexpr int kCallsPerConnection = 400; // 20 000 calls a run

// A null argument stands for a call without one. The "/1" is the address for the reply, which is
// why Connection::call expects the target "/1/onResult".
std::string callBody(const std::string& method, const Value* argument)
{
    kp::AmfPacket p;
    p.messages.push_back(kp::AmfMessage{method, "/1", kp::AmfPacket::arguments(argument)});
    return p.encode();
}

// One keep-alive HTTP/1.1 connection with blocking calls.
class Connection {
public:
    // Does not throw: a failed connect leaves ok_ false, and exchange then returns false without
    // sending.
    explicit Connection(int port)
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Turns off Nagle's algorithm, so a small request is not held back until earlier data is
        // acknowledged.
        int one = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ok_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    }
    ~Connection() { ::close(fd_); }

    // The remoting answer's body (the answer object), null when anything failed.
    Value call(const std::string& body)
    {
        std::string answer;
        if (!exchange(body, answer))
            return nullptr;
        // Bytes that cannot be decoded become null and count as a failed call. An exception that
        // left a client thread would end the whole process.
        try {
            kp::AmfPacket p = kp::AmfPacket::decode(answer);
            return p.messages.size() == 1 && p.messages[0].target == "/1/onResult" ? p.messages[0].body : Value();
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    // One request and its answer's bytes; false when anything failed.
    bool exchange(const std::string& body, std::string& answer)
    {
        // Head and body go out as one string. HTTP/1.1 keeps the connection open by default, so no
        // header asks for it.
        std::string request = "POST /afm/gateway HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-amf\r\n"
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        if (!ok_ || !sendAll(request))
            return false;
        std::size_t end;
        // Reads until the blank line that ends the head. Part of the body may already be in the
        // buffer by then.
        while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!receive())
                return false;
        const std::string head = buffer_.substr(0, end);
        std::size_t at = head.find("Content-Length: ");
        // The first 12 characters are the version and the status. After any other answer the
        // connection is given up for good, since its unread body would be taken for the next head.
        if (head.compare(0, 12, "HTTP/1.1 200") != 0 || at == std::string::npos)
            return ok_ = false;
        // 16 is the length of "Content-Length: ", and stoul stops at the line end after the
        // digits.
        const std::size_t length = std::stoul(head.substr(at + 16));
        // The 4 is the blank line's "\r\n\r\n". With a head of 120 bytes and a length of 300, it
        // waits for 424 bytes and the answer is bytes 124 to 423.
        while (buffer_.size() < end + 4 + length)
            if (!receive())
                return false;
        answer = buffer_.substr(end + 4, length);
        // Removes just this answer, so bytes that came after it stay for the next call.
        buffer_.erase(0, end + 4 + length);
        return true;
    }

private:
    bool sendAll(const std::string& bytes)
    {
        for (std::size_t sent = 0; sent < bytes.size();) {
            // send may take fewer bytes than offered, hence the loop. MSG_NOSIGNAL turns a write
            // to a closed connection into an error, where SIGPIPE would end the process.
            ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool receive()
    {
        char chunk[16384];
        ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        // 0 means that the service closed the connection and a negative value is an error; both
        // mark it unusable for later calls.
        if (n <= 0)
            return ok_ = false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }

    int fd_ = -1;
    bool ok_ = false;
    // Bytes received but not yet handed out as an answer.
    std::string buffer_;
};

// The null that call returns on failure is no object, so it counts as not succeeded. err_no is
// compared with the text "0".
bool succeeded(const Value& answer) { return answer.is_object() && answer.value("err_no", Value()) == "0"; }

// Takes the value at the nearest rank, from its own copy because it sorts. For 20000 values and p
// 0.99, 0.99 * 19999 + 0.5 is 19799.51, so index 19799 is used; a single value is its own
// percentile.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

double msSince(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Returns the new pupil's id, which the upload rows are built for, or 0 when registering failed.
long long registerPupil(int port)
{
    Connection c(port);
    const Value arg = {{"name", "loadpupil"}, {"password", "Pw-Load-1"}, {"applicationId", 256}, {"type", 1}};
    Value a = c.call(callBody("Student.register", &arg));
    return succeeded(a) ? a["results"].value("id", 0LL) : 0;
}

} // namespace

static void BM_ProvinceCallsUnderLoadWithUploads(benchmark::State& state)
{
    const bool nonStop = state.range(0) == 1;
    servicetest::ServiceProcess service({}, {}, false);
    if (!service.running()) {
        state.SkipWithError("keltura-service did not start");
        return;
    }
    const int port = service.port();
    const long long pupil = registerPupil(port);
    if (pupil <= 0) {
        state.SkipWithError("no pupil");
        return;
    }
    const std::string province = callBody("Student.getProvince", nullptr);
    // Every answer must be this one, byte for byte; it is checked once in full.
    std::string expected;
    {
        // The inner block closes this connection before the load starts.
        Connection c(port);
        Value first = c.exchange(province, expected) ? kp::AmfPacket::decode(expected).messages.at(0).body : Value();
        // An empty list would still match itself byte for byte, so it is turned down here.
        if (!succeeded(first) || first["results"].empty()) {
            state.SkipWithError("no provinces");
            return;
        }
    }
    const Value uploadArg = uploadOf1000Rows(pupil);
    const std::string upload = callBody("Student.synchronize_up", &uploadArg);

    double callsPerSecond = 0, p99 = 0, uploadP99 = 0;
    long long failed = 0, uploads = 0, calls = 0;
    for (auto _ : state) {
        // Sized before the threads start, and each thread writes to its own element, so no lock is
        // needed. The failure count is shared and therefore atomic.
        std::vector<std::vector<double>> latencies(kConnections);
        std::atomic<long long> failures{0};
        std::atomic<int> running{kConnections};
        std::vector<double> uploadTimes;
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int i = 0; i < kConnections; ++i)
            clients.emplace_back([&, i] {
                Connection c(port);
                latencies[i].reserve(kCallsPerConnection);
                std::string answer;
                for (int n = 0; n < kCallsPerConnection; ++n) {
                    const auto t = std::chrono::steady_clock::now();
                    // Comparing bytes is cheaper than decoding. A failed call's time is recorded
                    // too, so the number of calls stays 20000.
                    if (!c.exchange(province, answer) || answer != expected)
                        ++failures;
                    latencies[i].push_back(msSince(t));
                }
                --running;
            });
        std::thread uploader([&] {
            Connection c(port);
            // Uploads at least once; with arg 1 it goes on until the last client has lowered
            // running to 0.
            do {
                const auto t = std::chrono::steady_clock::now();
                if (!succeeded(c.call(upload)))
                    ++failures;
                uploadTimes.push_back(msSince(t));
            } while (nonStop && running > 0);
        });
        for (auto& t : clients)
            t.join();
        // Taken before the uploader is joined, so the rest of a last upload does not lower the
        // call rate. For example, 20000 calls in 4 s give 5000 a second.
        const double seconds = msSince(start) / 1000;
        uploader.join();
        state.SetIterationTime(seconds);

        std::vector<double> all;
        for (const auto& l : latencies)
            all.insert(all.end(), l.begin(), l.end());
        calls = static_cast<long long>(all.size());
        callsPerSecond = static_cast<double>(calls) / seconds;
        p99 = percentile(all, 0.99);
        uploadP99 = percentile(uploadTimes, 0.99);
        failed = failures;
        uploads = static_cast<long long>(uploadTimes.size());
    }
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["calls_per_s"] = callsPerSecond;
    state.counters["p99_ms"] = p99;
    state.counters["failed"] = static_cast<double>(failed);
    state.counters["uploads"] = static_cast<double>(uploads);
    state.counters["upload_p99_ms"] = uploadP99;
    if (failed > 0)
        state.SkipWithError("calls failed");
}
BENCHMARK(BM_ProvinceCallsUnderLoadWithUploads)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// ApacheBench against the service: arg 1 keep-alive with 50 connections and
// 20 000 calls; arg 0 a new HTTP/1.0 connection per call, 20 at once, 2000 calls.
static void BM_ApacheBench(benchmark::State& state)
{
    const bool keepAlive = state.range(0) == 1;
    const QString ab = QStandardPaths::findExecutable("ab");
    if (ab.isEmpty()) {
        state.SkipWithError("ab (apache2-utils) not installed");
        return;
    }
    servicetest::ServiceProcess service({}, {}, false);
    QTemporaryDir dir;
    QFile req(dir.filePath("province.amf"));
    if (!service.running() || !req.open(QIODevice::WriteOnly)) {
        state.SkipWithError("no service");
        return;
    }
    const std::string body = callBody("Student.getProvince", nullptr);
    req.write(body.data(), static_cast<qint64>(body.size()));
    // Closing writes out what is still buffered, so ab finds the whole body in the file.
    req.close();
    QStringList args = keepAlive ? QStringList{"-k", "-n", "20000", "-c", "50"} : QStringList{"-n", "2000", "-c", "20"};
    args << "-q" << "-s" << "60" << "-p" << req.fileName() << "-T" << "application/x-amf"
         << service.base() + "/afm/gateway";
    // failed starts at -1, so a report without that line does not pass for zero failures.
    double rate = 0, p99 = 0, failed = -1, complete = 0;
    for (auto _ : state) {
        QProcess run;
        run.start(ab, args);
        if (!run.waitForFinished(300000) || run.exitCode() != 0) {
            state.SkipWithError("ab did not finish");
            return;
        }
        const QString out = QString::fromLocal8Bit(run.readAllStandardOutput());
        // Returns the first captured number, or -1 when no line matches. The multiline option lets
        // ^ match at each line's start.
        auto number = [&](const char* pattern) {
            auto m = QRegularExpression(pattern, QRegularExpression::MultilineOption).match(out);
            return m.hasMatch() ? m.captured(1).toDouble() : -1;
        };
        rate = number("^Requests per second:\\s+([0-9.]+)");
        p99 = number("^\\s+99%\\s+([0-9]+)");
        failed = number("^Failed requests:\\s+([0-9]+)");
        complete = number("^Complete requests:\\s+([0-9]+)");
        // ab lists answers outside the 2xx range on a line of their own, so their presence raises
        // failed to at least 1: 0 becomes 1, 7 stays 7.
        if (out.contains("Non-2xx"))
            failed = std::max(failed, 1.0);
    }
    state.counters["calls_per_s"] = rate;
    state.counters["p99_ms"] = p99;
    state.counters["failed"] = failed;
    state.counters["complete"] = complete;
    if (failed != 0)
        state.SkipWithError("ab saw failed requests");
}
BENCHMARK(BM_ApacheBench)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
