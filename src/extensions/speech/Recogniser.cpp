#include "extensions/speech/Recogniser.h"

#include "extensions/speech/Pronouncer.h"

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/fe.h>
#include <sphinxbase/feat.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/logmath.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

namespace kx {

namespace {

const char* kAlign = "align";
const char* kLoop = "loop";
const char* kSil = "<sil>";
constexpr unsigned long kDitherSeed = 20240601; // the same input always gets the same dither

// Path scores come in log base 1.0001 shifted right by 10 bits (pocketsphinx's SENSCR_SHIFT).
const double kNatsPerUnit = std::log(1.0001) * 1024.0;

std::string baseWord(const char* w)
{
    std::string s = w ? w : "";
    auto p = s.find('(');
    return p == std::string::npos ? s : s.substr(0, p);
}

struct Segment {
    std::string word;
    int sf, ef;
    int32 ascr; // acoustic score of the segment's frames
};

std::vector<Segment> segments(ps_decoder_t* ps)
{
    std::vector<Segment> out;
    for (ps_seg_t* s = ps_seg_iter(ps); s; s = ps_seg_next(s)) {
        Segment seg{baseWord(ps_seg_word(s)), 0, 0, 0};
        ps_seg_frames(s, &seg.sf, &seg.ef);
        int32 lscr = 0, lback = 0;
        ps_seg_prob(s, &seg.ascr, &lscr, &lback);
        if (seg.ef >= seg.sf)
            out.push_back(std::move(seg));
    }
    return out;
}

constexpr const char* kLoopBeam = "1e-6";
constexpr int kMinFrames = 10; // less is no utterance
constexpr std::size_t kFrameShift = 160; // samples a frame, 100 frames a second

// Centres frames [0, n) on the mean of those at or above the energy (c0) of
// the current centre, as the decoder's batch normalisation would.
void centreOnVoiced(std::vector<float>& cep, int n, std::size_t width)
{
    std::vector<double> sum(width, 0.0);
    int voiced = 0;
    for (int f = 0; f < n; ++f) {
        const float* row = cep.data() + std::size_t(f) * width;
        if (row[0] < 0)
            continue;
        for (std::size_t c = 0; c < width; ++c)
            sum[c] += double(row[c]);
        ++voiced;
    }
    if (voiced == 0)
        return;
    for (int f = 0; f < n; ++f)
        for (std::size_t c = 0; c < width; ++c)
            cep[std::size_t(f) * width + c] -= float(sum[c] / voiced);
}

std::vector<mfcc_t*> rowsOf(std::vector<float>& cep, int n, std::size_t width)
{
    std::vector<mfcc_t*> rows(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        rows[std::size_t(i)] = cep.data() + std::size_t(i) * width;
    return rows;
}

bool isFiller(const std::string& w) { return w.empty() || w.front() == '<' || w.front() == '+' || w.front() == '['; }

} // namespace

Recogniser::Config Recogniser::defaults()
{
    Config c;
    c.modelDir = "/usr/share/pocketsphinx/model/en-us/en-us";
    c.dictionary = "/usr/share/pocketsphinx/model/en-us/cmudict-en-us.dict";
    return c;
}

std::string Recogniser::normalise(const std::string& word)
{
    std::string out;
    for (unsigned char c : word) {
        if (std::isalnum(c) || c == '\'' || c == '-')
            out += char(std::tolower(c));
        else if (c >= 0x80)
            out += char(c); // espeak-ng pronounces letters beyond ASCII
    }
    // Apostrophes and hyphens at the ends are quotation or dashes, not part of the word.
    auto edge = [](char c) { return c == '\'' || c == '-'; };
    while (!out.empty() && edge(out.front()))
        out.erase(out.begin());
    while (!out.empty() && edge(out.back()))
        out.pop_back();
    return out;
}

Recogniser::Recogniser(Config config) : config_(std::move(config)) {}

Recogniser::~Recogniser()
{
    closeStream();
    if (ps_)
        ps_free(ps_);
    if (loopPs_)
        ps_free(loopPs_);
}

bool Recogniser::load(std::string* info)
{
    if (tried_) {
        if (info)
            *info = info_;
        return loadedOk_;
    }
    tried_ = true;
    auto failWith = [&](const std::string& why) {
        info_ = "speech recogniser: " + why;
        if (info)
            *info = info_;
        return false;
    };
    // Two decoders of the same model, one per search, each with its own beams.
    auto make = [&](const char* beam) -> ps_decoder_t* {
        cmd_ln_t* cfg = cmd_ln_init(nullptr, ps_args(), TRUE,
            "-hmm", config_.modelDir.c_str(),
            "-dict", config_.dictionary.c_str(),
            "-logfn", "/dev/null",
            // Every senone every frame: both passes then share one normalisation per frame.
            "-compallsen", "yes",
            // Digital silence would give log(0) energies; a fixed seed keeps runs identical.
            "-dither", "yes",
            "-seed", std::to_string(kDitherSeed).c_str(),
            "-remove_silence", "no",
            "-fsgusefiller", "no",
            "-fsgusealtpron", "yes",
            // Pure acoustic path scores: no insertion penalties, unit weights.
            "-pip", "1.0", "-wip", "1.0", "-lw", "1.0", "-silprob", "1.0", "-fillprob", "1.0",
            "-allphone_ci", config_.contextIndependentLoop ? "yes" : "no",
            "-beam", beam, "-pbeam", beam, "-wbeam", beam,
            nullptr);
        if (!cfg)
            return nullptr;
        ps_decoder_t* ps = ps_init(cfg);
        cmd_ln_free_r(cfg); // the decoder holds its own reference
        // The features come normalised from finish(). "-cmn none" cannot say
        // so: the model's feat.params overrides the command line, and the
        // decoder's own normalisation rewrites the cepstra it is given.
        if (ps)
            ps_get_feat(ps)->cmn = CMN_NONE;
        return ps;
    };
    // The loop's beam only trims paths far below the best, which cannot change
    // its score much; the alignment prunes nothing (beam 0), so a poor reading
    // still reaches the grammar's end instead of dying on the way.
    loopPs_ = make(kLoopBeam);
    ps_ = loopPs_ ? make("0") : nullptr;
    if (!ps_) {
        if (loopPs_)
            ps_free(loopPs_);
        loopPs_ = nullptr;
        return failWith("cannot load the model " + config_.modelDir);
    }
    if (ps_set_allphone(loopPs_, kLoop, nullptr) != 0 || ps_set_search(loopPs_, kLoop) != 0) {
        ps_free(loopPs_);
        ps_free(ps_);
        loopPs_ = ps_ = nullptr;
        return failWith("cannot build the phone loop");
    }

    int extra = config_.extraDictionary.empty() ? 0 : addExtraDictionary(config_.extraDictionary);
    loadedOk_ = true;
    std::ostringstream os;
    os << "pocketsphinx " << config_.modelDir << ", goodness of pronunciation against a "
       << (config_.contextIndependentLoop ? "context-independent" : "triphone") << " phone loop";
    if (extra)
        os << ", " << extra << " words from " << config_.extraDictionary;
    info_ = os.str();
    if (info)
        *info = info_;
    return true;
}

int Recogniser::addExtraDictionary(const std::string& path)
{
    std::ifstream in(path);
    std::string line;
    int added = 0;
    while (std::getline(in, line)) {
        auto tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        std::string word = line.substr(0, tab);
        std::string phones = line.substr(tab + 1);
        while (!phones.empty() && std::isspace(static_cast<unsigned char>(phones.back())))
            phones.pop_back();
        std::string lower;
        for (unsigned char c : word)
            lower += char(std::tolower(c));
        if (lower.empty() || phones.empty())
            continue;
        char* have = ps_lookup_word(ps_, lower.c_str());
        if (have) {
            ckd_free(have);
            continue;
        }
        if (ps_add_word(ps_, lower.c_str(), phones.c_str(), FALSE) >= 0)
            ++added;
    }
    return added;
}

bool Recogniser::ensureWord(const std::string& word)
{
    if (char* have = ps_lookup_word(ps_, word.c_str())) {
        ckd_free(have);
        return true;
    }
    std::vector<std::string> phones = Pronouncer::phones(word);
    if (phones.empty())
        return false;
    std::string joined;
    for (auto& p : phones)
        joined += (joined.empty() ? "" : " ") + p;
    return ps_add_word(ps_, word.c_str(), joined.c_str(), TRUE) >= 0;
}

int Recogniser::valueOf(double gop) const
{
    double t = (gop - config_.gopForZero) / (config_.gopForTen - config_.gopForZero);
    return int(std::lround(std::clamp(t, 0.0, 1.0) * 10.0));
}

void Recogniser::closeStream()
{
    if (fe_) {
        fe_free(fe_);
        fe_ = nullptr;
    }
    raw_.clear();
}

bool Recogniser::begin()
{
    closeStream();
    if (!ps_)
        return false;
    // A front end of its own per utterance: it restarts the dither's seed, so
    // the same samples always give the same features.
    fe_ = fe_init_auto_r(ps_get_config(ps_));
    if (!fe_)
        return false;
    cepSize_ = std::size_t(std::max(1, fe_get_output_size(fe_)));
    fe_start_utt(fe_);
    return true;
}

void Recogniser::feed(const std::int16_t* samples, std::size_t count)
{
    static_assert(sizeof(mfcc_t) == sizeof(float), "floating-point features");
    if (!fe_)
        return;
    const int16* p = samples;
    std::size_t left = count;
    while (left > 0) {
        int32 room = 0, index = 0;
        fe_process_frames(fe_, &p, &left, nullptr, &room, &index); // how many frames these make
        const int first = framesFed();
        raw_.resize(std::size_t(first + room + 1) * cepSize_);
        std::vector<mfcc_t*> rows(static_cast<std::size_t>(room + 1));
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = raw_.data() + (std::size_t(first) + i) * cepSize_;
        int32 made = room + 1;
        // Samples short of a frame stay in the front end for the next call.
        fe_process_frames(fe_, &p, &left, rows.data(), &made, &index);
        raw_.resize(std::size_t(first + made) * cepSize_);
        if (made == 0)
            break;
    }
}

Recogniser::Outcome Recogniser::assess(const std::vector<std::int16_t>& pcm,
                                       const std::vector<std::vector<std::string>>& alternatives)
{
    begin(); // when it cannot start, feed() does nothing and finish() scores nothing
    feed(pcm.data(), pcm.size());
    return finish(alternatives);
}

Recogniser::Outcome Recogniser::finish(const std::vector<std::vector<std::string>>& alternatives,
                                       std::size_t scoredSamples)
{
    Outcome out;
    const int fed = framesFed();
    const int nFrames = int(std::min<std::size_t>(std::size_t(fed), scoredSamples / kFrameShift));
    if (fe_) {
        std::vector<mfcc_t> last(cepSize_);
        int32 tail = 0;
        fe_end_utt(fe_, last.data(), &tail); // a partial last frame, dropped
    }
    // First one mean over the whole utterance as recorded, trailing silence
    // included; then each pass centres the decoded span on its voiced frames,
    // the loop once more than the alignment. A running mean, which a loop
    // decoded while the pupil speaks would need, tells right words from wrong
    // ones clearly worse on real voices, and so do a mean without the silence
    // and the same centring for both passes.
    std::vector<float> cepstra = std::move(raw_);
    closeStream();
    if (nFrames > 0) {
        std::vector<double> mean(cepSize_, 0.0);
        for (int i = 0; i < fed; ++i)
            for (std::size_t c = 0; c < cepSize_; ++c)
                mean[c] += double(cepstra[std::size_t(i) * cepSize_ + c]);
        for (int i = 0; i < nFrames; ++i)
            for (std::size_t c = 0; c < cepSize_; ++c)
                cepstra[std::size_t(i) * cepSize_ + c] -= float(mean[c] / fed);
    }
    centreOnVoiced(cepstra, nFrames, cepSize_);
    std::vector<float> loopCepstra = cepstra;
    centreOnVoiced(loopCepstra, nFrames, cepSize_);
    std::vector<mfcc_t*> rows = rowsOf(cepstra, nFrames, cepSize_);
    std::vector<mfcc_t*> loopRows = rowsOf(loopCepstra, nFrames, cepSize_);

    if (alternatives.empty())
        return out;
    // Every word gets a place in the answer, aligned or not.
    std::vector<std::vector<std::string>> norm(alternatives.size());
    for (std::size_t a = 0; a < alternatives.size(); ++a)
        for (auto& w : alternatives[a])
            norm[a].push_back(normalise(w));
    auto fill = [&](std::size_t a) {
        out.words.clear();
        for (auto& w : alternatives[a])
            out.words.push_back(Word{w});
    };
    fill(0);
    if (!ps_ || nFrames < kMinFrames)
        return out;

    // Grammar: from the start state one chain of words per alternative into
    // the final state, optional silence at every state.
    std::vector<std::vector<int>> scorable(alternatives.size()); // positions of words in the grammar
    int nStates = 2;
    for (std::size_t a = 0; a < norm.size(); ++a) {
        for (std::size_t i = 0; i < norm[a].size(); ++i)
            if (!norm[a][i].empty() && ensureWord(norm[a][i]))
                scorable[a].push_back(int(i));
        nStates += std::max<int>(0, int(scorable[a].size()) - 1);
    }
    logmath_t* lmath = ps_get_logmath(ps_);
    fsg_model_t* fsg = fsg_model_init(kAlign, lmath, 1.0f, nStates);
    fsg->start_state = 0;
    fsg->final_state = 1;
    int next = 2;
    int chains = 0;
    const int32 even = logmath_log(lmath, 1.0 / double(alternatives.size()));
    for (std::size_t a = 0; a < norm.size(); ++a) {
        const auto& pos = scorable[a];
        if (pos.empty())
            continue;
        ++chains;
        int from = 0;
        for (std::size_t k = 0; k < pos.size(); ++k) {
            int to = k + 1 == pos.size() ? 1 : next++;
            int wid = fsg_model_word_add(fsg, norm[a][std::size_t(pos[k])].c_str());
            fsg_model_trans_add(fsg, from, to, k == 0 ? even : 0, wid);
            from = to;
        }
    }
    if (chains == 0) {
        fsg_model_free(fsg);
        return out;
    }
    fsg_model_add_silence(fsg, kSil, -1, 1.0f);
    int set = ps_set_fsg(ps_, kAlign, fsg);
    fsg_model_free(fsg);
    if (set != 0)
        return out;

    out.frames = nFrames;

    // The two passes at once, each on its own decoder and its own features:
    // the free phone loop on a thread of its own, the alignment here.
    std::vector<Segment> loopSegments;
    std::jthread loopPass([&] { // joined on every way out
        if (ps_start_utt(loopPs_) == 0) {
            ps_process_cep(loopPs_, loopRows.data(), nFrames, FALSE, TRUE);
            ps_end_utt(loopPs_);
            loopSegments = segments(loopPs_);
        }
    });

    // Forced alignment.
    std::vector<Segment> aligned;
    if (ps_set_search(ps_, kAlign) != 0 || ps_start_utt(ps_) != 0)
        return out;
    ps_process_cep(ps_, rows.data(), nFrames, FALSE, TRUE);
    ps_end_utt(ps_);
    for (auto& seg : segments(ps_))
        if (!isFiller(seg.word))
            aligned.push_back(seg);

    // Which alternative did the path follow? It must be the whole chain, else
    // the alignment stopped short of the end and nothing can be scored.
    int chosen = -1;
    for (std::size_t a = 0; a < norm.size() && chosen < 0; ++a) {
        const auto& pos = scorable[a];
        if (pos.empty() || pos.size() != aligned.size())
            continue;
        bool same = true;
        for (std::size_t k = 0; k < pos.size() && same; ++k)
            same = aligned[k].word == norm[a][std::size_t(pos[k])];
        if (same)
            chosen = int(a);
    }
    if (chosen < 0)
        return out;

    // The loop's scores, spread over its segments' frames.
    loopPass.join();
    std::vector<double> loop(std::size_t(nFrames), 0.0);
    for (auto& seg : loopSegments) {
        int sf = std::max(seg.sf, 0), ef = std::min(seg.ef, nFrames - 1);
        for (int f = sf; f <= ef; ++f)
            loop[std::size_t(f)] = double(seg.ascr) / double(ef - sf + 1);
    }

    out.aligned = true;
    out.chosen = chosen;
    fill(std::size_t(chosen));
    const auto& pos = scorable[std::size_t(chosen)];
    int alignedFrames = 0, alignedPhones = 0;
    for (std::size_t k = 0; k < pos.size(); ++k) {
        const Segment& s = aligned[k];
        Word& w = out.words[std::size_t(pos[k])];
        w.firstFrame = s.sf;
        w.lastFrame = s.ef;
        double free = 0;
        for (int f = std::max(s.sf, 0); f <= std::min(s.ef, nFrames - 1); ++f)
            free += loop[std::size_t(f)];
        w.nats = (double(s.ascr) - free) * kNatsPerUnit;
        if (char* pr = ps_lookup_word(ps_, norm[std::size_t(chosen)][std::size_t(pos[k])].c_str())) {
            std::stringstream in(pr);
            std::string ph;
            while (in >> ph)
                ++w.phones;
            ckd_free(pr);
        }
        alignedFrames += std::max(1, s.ef - s.sf + 1);
        alignedPhones += w.phones;
    }
    // Nats per frame, each phone counted at the reader's own pace (the
    // utterance's frames per phone) rather than at its own length: a wrong
    // short phone inside a word with long vowels is then not drowned by them,
    // and slow and quick readers are measured alike.
    const double framesPerPhone = alignedPhones > 0 ? double(alignedFrames) / alignedPhones : 0.0;
    for (std::size_t k = 0; k < pos.size(); ++k) {
        Word& w = out.words[std::size_t(pos[k])];
        const double span = w.phones > 0 && framesPerPhone > 0 ? w.phones * framesPerPhone
                                                               : double(std::max(1, w.lastFrame - w.firstFrame + 1));
        w.gop = std::min(0.0, w.nats / span);
        w.value = valueOf(w.gop);
    }
    return out;
}

} // namespace kx
