// AMF codec throughput on a synchronisation upload of 1000 rows, and one
// remoting call's round trip to the local service on loopback.
#include "platform/net/AmfPacket.h"
#include "platform/net/RemotingConnection.h"
#include "platform/runtime/Log.h"
#include "service/Gateway.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using kp::Value;

namespace {
Value uploadOf1000Rows()
{
    Value data = {{"courseLog", Value::array()}, {"courseLogDay", Value::array()}, {"sentenceLog", Value::array()},
        {"unitLog", Value::array()}};
    for (int i = 0; i < 200; ++i)
        data["courseLog"].push_back({{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101 + i / 10}, {"courseId", 1000 + i},
            {"studentId", 7}, {"progress", 100}, {"listen", 12}, {"record", 8}, {"score", 60 + i % 40},
            {"bestScore", 90}, {"createTime", 1767225600 + i}, {"syncTime", 1767000000}});
    for (int i = 0; i < 300; ++i)
        data["courseLogDay"].push_back({{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101}, {"courseId", 1000 + i % 200},
            {"studentId", 7}, {"courseName", "Lesson " + std::to_string(i)}, {"coursePage", "P" + std::to_string(i % 40)},
            {"listen", 3}, {"record", 2}, {"score", 75}, {"remark", 0}, {"createTime", 1767225600 + i}, {"syncTime", 0}});
    for (int i = 0; i < 400; ++i)
        data["sentenceLog"].push_back({{"courseId", 1000 + i / 2}, {"sentenceId", 50000 + i}, {"studentId", 7},
            {"listen", 5}, {"record", 1}, {"score", 88}, {"createTime", 1767225600 + i}, {"syncTime", 0}});
    for (int i = 0; i < 100; ++i)
        data["unitLog"].push_back({{"curriculumId", 1}, {"bookId", 1}, {"unitId", 101 + i}, {"studentId", 7},
            {"progress", 40}, {"score", 70}, {"createTime", 1767225600 + i}, {"syncTime", 0}});
    return {{"memberId", 7}, {"data", data}, {"applicationId", 256}, {"syncTime", 1767225700}};
}

kp::AmfPacket uploadPacket()
{
    static const Value arg = uploadOf1000Rows();
    kp::AmfPacket p;
    p.messages.push_back(kp::AmfMessage{"Student.synchronize_up", "/1", kp::AmfPacket::arguments(&arg)});
    return p;
}
} // namespace

static void BM_EncodeSyncUpload1000Rows(benchmark::State& state)
{
    kp::AmfPacket p = uploadPacket();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string out = p.encode();
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeSyncUpload1000Rows)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_DecodeSyncUpload1000Rows(benchmark::State& state)
{
    std::string bytes = uploadPacket().encode();
    for (auto _ : state) {
        kp::AmfPacket p = kp::AmfPacket::decode(bytes);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSyncUpload1000Rows)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_LoopbackCallRoundTrip(benchmark::State& state)
{
    QTemporaryDir data;
    svc::GatewayOptions o;
    o.dataDir = data.path().toStdString();
    svc::Gateway gateway(o);
    quint16 port = gateway.listen(0);
    if (!port) {
        state.SkipWithError("cannot listen");
        return;
    }
    kp::RemotingConnection conn;
    conn.connectTo("http://127.0.0.1:" + std::to_string(port) + "/afm/gateway");
    for (auto _ : state) {
        bool done = false;
        conn.call("Student.getCity", Value{{"provinceId", 2}}, [&](const Value&) { done = true; },
            [&](const kp::RemotingFault&) { done = true; });
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!done) {
            state.SkipWithError("no answer");
            return;
        }
    }
}
BENCHMARK(BM_LoopbackCallRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kp::Log::setQuiet(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
