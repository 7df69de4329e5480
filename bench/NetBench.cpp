// AMF codec throughput on a synchronisation upload of 1000 rows and on
// requests of one object with many members (100 KB and 300 KB), and one
// remoting call's round trip to the local service on loopback.
#include "platform/net/AmfPacket.h"
#include "platform/net/RemotingConnection.h"
#include "platform/runtime/Log.h"
#include "service/Gateway.h"
#include "UploadRows.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using kp::Value;

namespace {
// Times the AMF codec in memory first, then a remoting call against a Gateway that lives in this
// same process. The first two benchmarks take their request from uploadPacket, and the
// object-heavy one builds its own. The round trip sends one call at a time and pumps the Qt event
// loop until an answer arrives, so it needs the application object that main makes before it runs
// anything.
kp::AmfPacket uploadPacket()
{
    // Static, so the rows are built on the first call and not again when the library re-enters a
    // benchmark for another repetition.
    static const Value arg = uploadOf1000Rows(7);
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
    // Each pass encodes the same packet, so the last size holds for all of them.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_EncodeSyncUpload1000Rows)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_DecodeSyncUpload1000Rows(benchmark::State& state)
{
    std::string bytes = uploadPacket().encode();
    for (auto _ : state) {
        // The packet dies at the end of each pass, so freeing it is part of the measured time.
        kp::AmfPacket p = kp::AmfPacket::decode(bytes);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeSyncUpload1000Rows)->Repetitions(5)->ReportAggregatesOnly(true);

// One call whose argument is an object of distinct members, about kb kilobytes.
static void BM_DecodeObjectHeavyRequest(benchmark::State& state)
{
    const std::size_t target = static_cast<std::size_t>(state.range(0)) * 1024;
    // Reckons 8 bytes a member: for arg 100 the target is 102400, so the loop stops at 12800
    // members, k0 to k12799. The "bytes" counter gives the true size.
    Value arg = Value::object();
    for (int i = 0; arg.size() * 8 < target; ++i)
        arg["k" + std::to_string(i)] = nullptr;
    kp::AmfPacket request;
    request.messages.push_back(kp::AmfMessage{"Student.synchronize_up", "/1", kp::AmfPacket::arguments(&arg)});
    std::string bytes = request.encode();
    for (auto _ : state) {
        kp::AmfPacket p = kp::AmfPacket::decode(bytes);
        benchmark::DoNotOptimize(p);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["members"] = static_cast<double>(arg.size());
}
BENCHMARK(BM_DecodeObjectHeavyRequest)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)->ReportAggregatesOnly(true);

static void BM_LoopbackCallRoundTrip(benchmark::State& state)
{
    // Declared before the gateway, so the folder is removed only after the gateway is destroyed.
    QTemporaryDir data;
    svc::GatewayOptions o;
    o.dataDir = data.path().toStdString();
    svc::Gateway gateway(o);
    // Port 0 lets the system pick a free one; a returned 0 means that listening failed.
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
        // processEvents returns when nothing is pending, so this polls without sleeping, for 10 s
        // at most.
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
