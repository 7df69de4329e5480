// Recognition latency. "Shipped": the app's own path, the extension's file
// input fed at real-time pace, from the end of the recording to the result,
// as a share of the utterance's length. The others: the whole scoring of a
// recording in one go, for both kinds of free loop; and the decoders' memory.
#include "Resident.h"
#include "extensions/speech/Recogniser.h"
#include "extensions/speech/SpeechNative.h"
#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechScorer.h"
#include "extensions/speech/WavFile.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Speaks the two sentences with espeak-ng, converts them with sox and feeds the samples to the
// recogniser in three ways. The scoring benchmarks hand over the whole recording at once and reuse
// one loaded recogniser per kind of loop. The shipped path plays the file through SpeechNative in
// real time and reports just the wait after the recording's end. The memory benchmark loads a
// recogniser of its own, so that the growth it sees comes from that one.
const char* kShort = "I like to eat green apples";
const char* kLong = "On Sunday morning my little sister and I walk to the park with our friends and play football";

// mkdtemp fills in the X's and makes the folder, once per process. If that fails, /tmp itself is
// used.
std::string folder()
{
    static std::string dir = [] {
        char tmpl[] = "/tmp/bench_speech_XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    return dir;
}

std::map<std::string, std::string>& files()
{
    static std::map<std::string, std::string> made;
    return made;
}

std::string wavOf(const std::string& text);

// Makes each text's recording once and returns it from the cache afterwards. The reference stays
// valid, since a std::map does not move its elements when others are added. A failed command
// leaves an empty recording, which the callers test for.
const std::vector<std::int16_t>& recording(const std::string& text)
{
    static std::map<std::string, std::vector<std::int16_t>> cache;
    auto it = cache.find(text);
    if (it != cache.end())
        return it->second;
    const std::string base = folder() + "/u" + std::to_string(cache.size());
    // The result is 16 kHz, mono and 16 bit, with 0.4 s of silence at each end, so every utterance
    // length includes 0.8 s of silence.
    const std::string cmd = "espeak-ng -v en-us -s 150 -w " + base + ".raw.wav \"" + text + "\" && sox " + base +
                            ".raw.wav -r 16000 -c 1 -b 16 " + base + ".wav pad 0.4 0.4";
    std::vector<std::int16_t> pcm;
    if (std::system(cmd.c_str()) == 0)
        kx::WavFile::read(base + ".wav", pcm);
    files()[text] = base + ".wav";
    return cache[text] = pcm;
}

// Needs an earlier recording(text), which enters the path; for an unknown text it gives an empty
// one.
std::string wavOf(const std::string& text) { return files()[text]; }

// Loads on first use and keeps the recogniser for the rest of the process. Callers fetch it before
// their loop, so loading is not timed.
kx::Recogniser& recogniser(bool ciLoop)
{
    static std::map<bool, std::unique_ptr<kx::Recogniser>> made;
    auto& r = made[ciLoop];
    if (!r) {
        auto c = kx::Recogniser::defaults();
        c.contextIndependentLoop = ciLoop;
        r = std::make_unique<kx::Recogniser>(c);
        r->load();
    }
    return *r;
}

void scoreAfterRecording(benchmark::State& state, bool ciLoop, const char* text)
{
    const auto& pcm = recording(text);
    if (pcm.empty()) {
        state.SkipWithError("espeak-ng or sox failed");
        return;
    }
    auto& r = recogniser(ciLoop);
    auto request = kx::SpeechRequest::fromReading(text);
    for (auto _ : state)
        benchmark::DoNotOptimize(kx::SpeechScorer::answer(r, pcm, request));
    // Samples divided by samples per second. The inverted rate below is elapsed time over
    // utterance time: 10 passes on a 3 s recording that take 6 s give 6 / 30 = 0.2.
    const double seconds = double(pcm.size()) / kx::WavFile::RATE;
    state.counters["utterance_s"] = seconds;
    // Wall time per answer over the utterance's length.
    state.counters["share_of_utterance"] =
        benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                  benchmark::Counter::kInvert);
}

void BM_ScoreShort_CiLoop(benchmark::State& s) { scoreAfterRecording(s, true, kShort); }
void BM_ScoreShort_TriphoneLoop(benchmark::State& s) { scoreAfterRecording(s, false, kShort); }
void BM_ScoreLong_CiLoop(benchmark::State& s) { scoreAfterRecording(s, true, kLong); }
void BM_ScoreLong_TriphoneLoop(benchmark::State& s) { scoreAfterRecording(s, false, kLong); }
// The app's path: the file input plays the recording in, 100 ms each 100 ms
// of wall time, the recogniser's thread takes the samples as they come, and
// the wait runs from the moment voice activity ends the recording.
void shipped(benchmark::State& state, const char* text)
{
    const auto& pcm = recording(text);
    if (pcm.empty()) {
        state.SkipWithError("espeak-ng or sox failed");
        return;
    }
    kp::Folders::setStorageDir(folder());
    // shipped calls recording(text) first, so the path is known by now.
    kp::Settings::set(kp::Settings::SPEECH_INPUT, wavOf(text));
    kx::SpeechNative native;
    native.init();
    const std::string request = kx::SpeechRequest::fromReading(text).toXml();
    auto& clock = kp::Scheduler::instance();
    double shares = 0;
    for (auto _ : state) {
        native.startRecord(request);
        auto next = std::chrono::steady_clock::now();
        std::string r;
        while (r.empty()) {
            // Counts from the previous target and not from the present time, so a late wake-up
            // does not add up: after 30 ms of work the sleep is 70 ms.
            next += std::chrono::milliseconds(100);
            std::this_thread::sleep_until(next);
            clock.advance(100);
            r = native.getResult().value_or("");
        }
        const auto ended = std::chrono::steady_clock::now();
        // The end-of-recording marker is not the result yet, so this polls every millisecond while
        // it is what comes back. The clock is no longer advanced here; the wait is wall time
        // alone.
        while (r == kx::SpeechResult::AUDIO_RECORD_END) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            r = native.getResult().value_or("");
        }
        const double wait = std::chrono::duration<double>(std::chrono::steady_clock::now() - ended).count();
        // Reports the wait only and leaves out the seconds spent playing the recording.
        state.SetIterationTime(wait);
        // A wait of 0.3 s after a 3 s utterance adds 0.1; the sum is divided by the number of
        // passes below.
        shares += wait / (double(pcm.size()) / kx::WavFile::RATE);
        if (r.find(kx::SpeechResult::ONE_SENTENCE_DONE) == std::string::npos)
            state.SkipWithError("no result");
    }
    state.counters["utterance_s"] = double(pcm.size()) / kx::WavFile::RATE;
    // Goal: at most 0.15.
    state.counters["share_of_utterance"] = shares / double(state.iterations());
    // Drops the input file setting, so it does not carry over to what runs next.
    kp::Settings::reset();
}

void BM_Shipped_Short(benchmark::State& s) { shipped(s, kShort); }
void BM_Shipped_Long(benchmark::State& s) { shipped(s, kLong); }
// The pass count is fixed because the reported wait is far shorter than a pass, which lasts at
// least as long as the playback.
BENCHMARK(BM_Shipped_Short)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
BENCHMARK(BM_Shipped_Long)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);

// Real time makes the rate counter divide by wall time and not by this thread's CPU time.
BENCHMARK(BM_ScoreShort_CiLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScoreShort_TriphoneLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScoreLong_CiLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScoreLong_TriphoneLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident memory the recogniser (its two decoders) adds once loaded and used (goal: under 150 MB).
void BM_DecoderMemory(benchmark::State& state)
{
    // Fetched before the first memory reading, so making the recording is not counted.
    const auto& pcm = recording(kShort);
    double added = 0;
    for (auto _ : state) {
        double before = residentMb();
        auto c = kx::Recogniser::defaults();
        kx::Recogniser r(c);
        r.load();
        // Memory that is first taken while scoring counts too, so one recording is assessed before
        // the second reading, with the recogniser still alive.
        r.assess(pcm, kx::SpeechRequest::fromReading(kShort).words);
        added = residentMb() - before;
    }
    state.counters["decoder_MB"] = added;
}
// A single pass, as a second one could reuse memory freed by the first and show less growth.
BENCHMARK(BM_DecoderMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
