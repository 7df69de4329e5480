// Recognition latency: the work left once a recording ends (voice check,
// alignment, free phone loop, result XML), as a share of the utterance's
// length, for both kinds of free loop; and the decoder's memory.
#include "extensions/speech/Recogniser.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechScorer.h"
#include "extensions/speech/WavFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const char* kShort = "I like to eat green apples";
const char* kLong = "On Sunday morning my little sister and I walk to the park with our friends and play football";

std::string folder()
{
    static std::string dir = [] {
        char tmpl[] = "/tmp/bench_speech_XXXXXX";
        const char* d = mkdtemp(tmpl);
        return std::string(d ? d : "/tmp");
    }();
    return dir;
}

const std::vector<std::int16_t>& recording(const std::string& text)
{
    static std::map<std::string, std::vector<std::int16_t>> cache;
    auto it = cache.find(text);
    if (it != cache.end())
        return it->second;
    const std::string base = folder() + "/u" + std::to_string(cache.size());
    const std::string cmd = "espeak-ng -v en-us -s 150 -w " + base + ".raw.wav \"" + text + "\" && sox " + base +
                            ".raw.wav -r 16000 -c 1 -b 16 " + base + ".wav pad 0.4 0.4";
    std::vector<std::int16_t> pcm;
    if (std::system(cmd.c_str()) == 0)
        kx::WavFile::read(base + ".wav", pcm);
    return cache[text] = pcm;
}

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
    const double seconds = double(pcm.size()) / kx::WavFile::RATE;
    state.counters["utterance_s"] = seconds;
    // Wall time per answer over the utterance's length: the goal is at most 0.2.
    state.counters["share_of_utterance"] =
        benchmark::Counter(seconds * double(state.iterations()), benchmark::Counter::kIsRate |
                                                                  benchmark::Counter::kInvert);
}

void BM_ScoreShort_CiLoop(benchmark::State& s) { scoreAfterRecording(s, true, kShort); }
void BM_ScoreShort_TriphoneLoop(benchmark::State& s) { scoreAfterRecording(s, false, kShort); }
void BM_ScoreLong_CiLoop(benchmark::State& s) { scoreAfterRecording(s, true, kLong); }
void BM_ScoreLong_TriphoneLoop(benchmark::State& s) { scoreAfterRecording(s, false, kLong); }
BENCHMARK(BM_ScoreShort_CiLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScoreShort_TriphoneLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScoreLong_CiLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ScoreLong_TriphoneLoop)->Unit(benchmark::kMillisecond)->UseRealTime();

double residentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Resident memory a decoder adds once loaded and used (goal: under 150 MB).
void BM_DecoderMemory(benchmark::State& state)
{
    const auto& pcm = recording(kShort);
    double added = 0;
    for (auto _ : state) {
        double before = residentMb();
        auto c = kx::Recogniser::defaults();
        kx::Recogniser r(c);
        r.load();
        r.assess(pcm, kx::SpeechRequest::fromReading(kShort).words);
        added = residentMb() - before;
    }
    state.counters["decoder_MB"] = added;
}
BENCHMARK(BM_DecoderMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
