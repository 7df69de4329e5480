/*
 * Drives one attempt as a state machine: startRecord() opens an input, onSamples() passes its
 * samples to the scorer, and finishRecording() writes the WAV and queues the scoring. The scorer's
 * jobs go to the worker's thread, while getResult() polls the pending future without blocking.
 * Failures that pass through fail() end in the Failed state, which getResult() answers with the
 * failure word. dispose() ends the worker, after which nothing more can be scored.
 */
#include "extensions/speech/SpeechNative.h"

#include "extensions/speech/FileInput.h"
#include "extensions/speech/MicrophoneInput.h"
#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/SpeechScorer.h"
#include "extensions/speech/WavFile.h"
#include "platform/ext/ExtensionRegistry.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Settings.h"

#include <QFileInfo>

#include <chrono>

namespace kx {

namespace {

// Starts from the defaults and replaces only what a non-empty setting names; the extra dictionary
// is used only if its file exists.
Recogniser::Config recogniserConfig()
{
    Recogniser::Config c = Recogniser::defaults();
    std::string model = kp::Settings::value("speechModel");
    if (!model.empty())
        c.modelDir = model;
    std::string dict = kp::Settings::value("speechDictionary");
    if (!dict.empty())
        c.dictionary = dict;
    // "ci": the context-independent free loop (comparisons, older figures).
    if (kp::Settings::value("speechLoop") == "ci")
        c.contextIndependentLoop = true;
    // The app's package may carry pronunciations of its textbooks' names.
    std::string extra = kp::Folders::applicationDir() + "/models/train.txt";
    if (QFileInfo(QString::fromStdString(extra)).isFile())
        c.extraDictionary = extra;
    return c;
}

// The first argument as text; a missing or non-string one counts as empty, which startRecord()
// then hands to the request parser.
std::string textArg(const std::vector<kp::Value>& args)
{
    if (args.empty() || !args[0].is_string())
        return {};
    return args[0].get<std::string>();
}

} // namespace

void SpeechNative::registerSide()
{
    kp::ExtensionRegistry::registerNative(EXTENSION_ID, [](const std::string&) {
        return std::make_unique<SpeechNative>();
    });
}

std::string SpeechNative::temporaryRecordingPath()
{
    const std::string& maker = kp::Device::current().manufacturer;
    if (maker.find("iOS") != std::string::npos)
        return kp::Folders::documentsDir() + "/__tmp.wav";
    return kp::Folders::documentsDir() + "/Orvanta/temp/__tmp.wav";
}

// The lambda looks at worker_ only when a job is run, so it may be built before worker_ is.
// Without a worker it returns a future that is not valid().
SpeechNative::SpeechNative()
    : scorer_([this](SpeechScorer::Job job) {
          return worker_ ? worker_->submit(std::move(job)) : std::future<std::string>();
      }),
      worker_(std::make_unique<RecognitionWorker>(recogniserConfig()))
{
}

SpeechNative::~SpeechNative() { dispose(); }

// Input stops first so that no new samples are queued. Resetting the worker waits for the job in
// progress, whose callback still uses this object. The destructor calls this too, so it can run
// twice.
void SpeechNative::dispose()
{
    stopInput();
    player_.stop();
    worker_.reset(); // joins the recogniser's thread
    state_ = State::Idle;
}

// Only init and GetResult return something; the other calls return null. GetResult also gives null
// while no attempt has been made.
kp::Value SpeechNative::call(const std::string& name, const std::vector<kp::Value>& args)
{
    if (name == "init")
        return init();
    if (name == "StartRecord")
        startRecord(textArg(args));
    else if (name == "EndRecord")
        endRecord();
    else if (name == "GetResult") {
        auto r = getResult();
        return r ? kp::Value(*r) : kp::Value(nullptr);
    } else if (name == "PlayAudio")
        playAudio(textArg(args));
    else if (name == "PauseAudio")
        pauseAudio();
    else if (name == "ResumeAudio")
        resumeAudio();
    else if (name == "StopPlayAudio")
        stopPlayAudio();
    else
        kp::Log::line("speech extension: unknown call " + name);
    return nullptr;
}

// Blocks the caller until the model is loaded, behind whatever jobs are already queued, and
// returns load()'s info text, whether it succeeded or not.
std::string SpeechNative::init()
{
    if (!worker_)
        return "speech extension disposed";
    auto loading = worker_->submit([](Recogniser& r) {
        std::string info;
        r.load(&info);
        return info;
    });
    return loading.get();
}

void SpeechNative::startRecord(const std::string& requestXml)
{
    stopInput();
    // A recording must not pick up our own feedback sound.
    player_.stop();
    pending_ = {};
    result_.clear();
    scorer_.begin();
    // Set before the input starts, because onSamples() drops whatever arrives in another state.
    state_ = State::Recording;
    // The earlier attempt's file must not pass for this one's.
    WavFile::write(temporaryRecordingPath(), {});

    std::string error;
    if (!SpeechRequest::parse(requestXml, request_, &error)) {
        fail(error);
        return;
    }
    std::string file = kp::Settings::value(kp::Settings::SPEECH_INPUT);
    if (file.empty())
        input_ = std::make_unique<MicrophoneInput>();
    else
        input_ = std::make_unique<FileInput>(file);
    std::string why;
    bool started = input_->start(
        [this](const std::int16_t* s, std::size_t n) { onSamples(s, n); },
        [this](const std::string& e) {
            // An input error matters only while recording; a later one must not overturn an
            // attempt already being scored.
            if (state_ == State::Recording)
                fail(e);
        },
        &why);
    if (!started)
        fail(why);
}

void SpeechNative::onSamples(const std::int16_t* samples, std::size_t count)
{
    if (state_ != State::Recording)
        return;
    scorer_.add(samples, count);
    // Once the take has ended, finishRecording() leaves the Recording state, so further chunks are
    // ignored by the check above.
    if (scorer_.take().ended())
        finishRecording();
}

void SpeechNative::endRecord()
{
    if (state_ == State::Recording)
        finishRecording();
}

// Reached from endRecord() or from the take's own end. The file must be written before
// scorer_.finish(), which empties the take that the reference points to.
void SpeechNative::finishRecording()
{
    stopInput();
    // Without speech the file keeps only its header: the app reads that as "the microphone gave nothing".
    const Take& take = scorer_.take();
    const bool speech = take.hasSpeech();
    if (!WavFile::write(temporaryRecordingPath(), speech ? take.samples() : std::vector<std::int16_t>{}))
        kp::Log::line("speech extension: cannot write " + temporaryRecordingPath());
    if (!speech || !worker_) {
        fail(speech ? "speech extension disposed" : "no speech in the recording");
        return;
    }
    // The state changes before the event goes out, so a listener that calls GetResult at once gets
    // the record-end word, even though pending_ is not set yet.
    state_ = State::Recognising;
    dispatchStatus(SpeechResult::AUDIO_RECORD_END, "status");
    // A new object for each attempt: an earlier job still running keeps its own through the shared
    // pointer and cannot write into this one. The callback below runs on the worker's thread.
    outcome_ = std::make_shared<Recogniser::Outcome>();
    pending_ = scorer_.finish(request_, outcome_, [this](const std::string& answer) {
        dispatchStatus(answer == SpeechResult::AUDIO_FAILURE ? "AudioFailure" : "resultReady", "status");
    });
}

void SpeechNative::fail(const std::string& why)
{
    kp::Log::line("speech extension: " + why);
    stopInput();
    state_ = State::Failed;
    dispatchStatus(SpeechResult::AUDIO_FAILURE, "error");
}

void SpeechNative::stopInput()
{
    if (input_) {
        input_->stop();
        input_.reset();
    }
}

// Recording answers an empty string, which differs from the null of Idle.
std::optional<std::string> SpeechNative::getResult()
{
    switch (state_) {
    case State::Idle:
        return std::nullopt;
    case State::Recording:
        return std::string();
    case State::Failed:
        return std::string(SpeechResult::AUDIO_FAILURE);
    case State::Recognising:
        // A zero wait only asks whether the answer is there, so polling never blocks.
        if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            try {
                // get() empties the future, so the answer is kept in result_ and the new state
                // serves later calls from there. A job that threw counts as a failure.
                result_ = pending_.get();
            } catch (const std::exception&) {
                result_ = SpeechResult::AUDIO_FAILURE;
            }
            state_ = result_ == SpeechResult::AUDIO_FAILURE ? State::Failed : State::Done;
            return result_;
        }
        return std::string(SpeechResult::AUDIO_RECORD_END);
    case State::Done:
        return result_;
    }
    return std::nullopt;
}

void SpeechNative::playAudio(const std::string& file) { player_.play(file); }

} // namespace kx
