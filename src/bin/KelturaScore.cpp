// keltura-score FILE.wav "TEXT": prints the answer the speech extension gives
// for that recording and that textbook reading (alternatives separated by "|").
// The recording takes the app's own way: the extension's file input plays it
// in at real-time pace on a manual clock, voice activity ends it, and the
// sentence row's request and 500 ms polls drive the extension, so the tool and
// the app give the same values for the same file.
// With --detail, also each word's frames and goodness of pronunciation.
// --ci-loop scores against the context-independent free loop instead.
#include "extensions/speech/SpeechNative.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechResult.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

namespace {

constexpr int kPollMs = 500;      // the sentence row's poll
constexpr int kMaxWaitMs = 600000; // recognition that never answers (wall clock)

// The row's time limit for a reading: 5 s and a second a piece of the last text.
std::int64_t timeLimitMs(const kx::SpeechRequest& request)
{
    const auto& last = request.texts.empty() ? std::string() : request.texts.back();
    std::int64_t pieces = 1;
    for (char c : last)
        pieces += c == ' ';
    return std::min<std::int64_t>(30000, 5000 + 1000 * pieces);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bool detail = false;
    bool ciLoop = false;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--detail") == 0)
            detail = true;
        else if (std::strcmp(argv[i], "--ci-loop") == 0)
            ciLoop = true;
        else
            rest.emplace_back(argv[i]);
    }
    if (rest.size() != 2) {
        std::fprintf(stderr, "usage: keltura-score [--detail] [--ci-loop] FILE.wav \"TEXT\"\n");
        return 2;
    }
    if (!QFileInfo(QString::fromStdString(rest[0])).isFile()) {
        std::fprintf(stderr, "keltura-score: no such file %s\n", rest[0].c_str());
        return 1;
    }
    // The extension leaves its recording in the documents folder: a private one.
    QTemporaryDir storage;
    if (!storage.isValid()) {
        std::fprintf(stderr, "keltura-score: no temporary folder\n");
        return 1;
    }
    kp::Folders::setStorageDir(storage.path().toStdString());
    kp::Settings::load();
    kp::Settings::set(kp::Settings::SPEECH_INPUT, QFileInfo(QString::fromStdString(rest[0])).absoluteFilePath().toStdString());
    if (ciLoop)
        kp::Settings::set("speechLoop", "ci");

    kx::SpeechNative native;
    const std::string info = native.init();
    if (info.find("pocketsphinx") == std::string::npos) {
        std::fprintf(stderr, "keltura-score: %s\n", info.c_str());
        return 1;
    }
    const kx::SpeechRequest request = kx::SpeechRequest::fromReading(rest[1]);
    auto& clock = kp::Scheduler::instance();
    const std::int64_t limit = timeLimitMs(request);
    const std::int64_t start = clock.now();
    bool ended = false;
    native.startRecord(request.toXml());
    std::string answer;
    for (int waited = 0; waited < kMaxWaitMs;) {
        std::string r = native.getResult().value_or("");
        if (r == kx::SpeechResult::AUDIO_RECORD_END) {
            ended = true;
            QThread::msleep(5);
            waited += 5;
            QCoreApplication::processEvents();
            continue;
        }
        if (!r.empty()) {
            answer = r;
            break;
        }
        clock.advance(kPollMs);
        if (!ended && clock.now() - start >= limit) {
            native.endRecord();
            ended = true;
        }
    }
    if (answer.empty()) {
        std::fprintf(stderr, "keltura-score: no answer\n");
        return 1;
    }
    std::cout << answer << "\n";
    if (detail && answer != kx::SpeechResult::AUDIO_FAILURE) {
        const kx::Recogniser::Outcome& o = native.lastOutcome();
        std::cout << "aligned " << o.aligned << ", alternative " << o.chosen << ", " << o.frames << " frames\n";
        for (const auto& w : o.words)
            std::cout << "  " << w.text << "\t" << w.firstFrame << "-" << w.lastFrame << "\tgop " << w.gop
                      << "\tvalue " << w.value << "\tnats " << w.nats << "\tphones " << w.phones << "\n";
    }
    return 0;
}
