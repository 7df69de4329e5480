// The extension on a real sound server: a private PulseAudio server of this
// test process, with a null sink for the speakers and a virtual microphone
// (the monitor of a second null sink) into which a WAV is played. StartRecord
// records it through QAudioSource on the server's own clock; the values must
// match those of the same WAV through the file input. The player plays to the
// null sink, so its sounds run on a real clock too.
//
// Waits on the server are event waits with generous deadlines: they only
// guard against a hang, and pass however slow the machine is.
#include "SpeechSamples.h"

#include "extensions/speech/SpeechNative.h"
#include "extensions/speech/SpeechRequest.h"
#include "extensions/speech/SpeechResult.h"
#include "extensions/speech/WavFile.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Settings.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <functional>
#include <memory>

using kx::SpeechNative;

namespace {

constexpr int kHangGuardMs = 180000;

std::string voice(const std::string& file) { return std::string(KELTURA_SOURCE_DIR) + "/tests/extensions/speech/voices/" + file; }

// Keeps the event loop running until done() or the hang guard.
bool waitFor(const std::function<bool()>& done, int guardMs = kHangGuardMs)
{
    QDeadlineTimer deadline(guardMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The private server: its own runtime, state and configuration folders, no
// D-Bus, no autospawn, anonymous access on its own socket.
class SoundServer {
public:
    bool start(std::string* why)
    {
        const QString pulseaudio = QStandardPaths::findExecutable("pulseaudio");
        if (pulseaudio.isEmpty() || QStandardPaths::findExecutable("pactl").isEmpty() ||
            QStandardPaths::findExecutable("paplay").isEmpty()) {
            *why = "pulseaudio, pactl or paplay is missing: run scripts/deps.sh";
            return false;
        }
        const QString root = dir_.path();
        for (const char* sub : {"run", "state", "config"})
            QDir().mkpath(root + "/" + sub);
        socket_ = root + "/run/native";
        QFile script(root + "/server.pa");
        if (!script.open(QIODevice::WriteOnly))
            return false;
        // The microphone runs at 48 kHz in stereo, so recording at 16 kHz mono is negotiated with the server.
        script.write(QString("load-module module-native-protocol-unix socket=%1 auth-anonymous=1\n"
                             "load-module module-null-sink sink_name=speakers\n"
                             "load-module module-null-sink sink_name=voice rate=48000 channels=2\n"
                             "load-module module-remap-source master=voice.monitor source_name=microphone\n"
                             "set-default-sink speakers\n"
                             "set-default-source microphone\n")
                         .arg(socket_)
                         .toUtf8());
        script.close();

        QProcessEnvironment env = serverEnvironment();
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start(pulseaudio, {"-n", "-F", root + "/server.pa", "--daemonize=no", "--exit-idle-time=-1",
                                   "--use-pid-file=no", "--disable-shm=yes", "--log-target=stderr",
                                   "--log-level=error", "--realtime=no", "--high-priority=no"});
        if (!server_.waitForStarted(60000)) {
            *why = "pulseaudio does not start: " + server_.errorString().toStdString();
            return false;
        }
        // Ready once pactl reaches it.
        const bool up = waitFor([&] {
            if (server_.state() != QProcess::Running)
                return true;
            return pactl({"info"}).has_value();
        });
        if (!up || server_.state() != QProcess::Running) {
            *why = "the private pulseaudio server did not come up";
            return false;
        }
        return true;
    }

    void stop()
    {
        if (server_.state() == QProcess::NotRunning)
            return;
        server_.terminate();
        if (!server_.waitForFinished(30000)) {
            server_.kill();
            server_.waitForFinished(30000);
        }
    }

    ~SoundServer() { stop(); }

    QString address() const { return "unix:" + socket_; }

    QProcessEnvironment serverEnvironment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString root = dir_.path();
        env.insert("HOME", root);
        env.insert("XDG_RUNTIME_DIR", root + "/run");
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("PULSE_RUNTIME_PATH", root + "/run");
        env.insert("PULSE_STATE_PATH", root + "/state");
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        env.remove("PULSE_SERVER");
        return env;
    }

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment env = serverEnvironment();
        env.insert("PULSE_SERVER", address());
        return env;
    }

    // pactl's output, none when it fails.
    std::optional<QString> pactl(const QStringList& args) const
    {
        QProcess p;
        p.setProcessEnvironment(clientEnvironment());
        p.start("pactl", args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Plays a WAV into the virtual microphone; the process ends when it has been played.
    std::unique_ptr<QProcess> speak(const std::string& wav) const
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(clientEnvironment());
        p->start("paplay", {"--device=voice", QString::fromStdString(wav)});
        return p;
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess server_;
};

std::vector<int> values(const std::string& result)
{
    std::vector<int> v;
    pugi::xml_document doc;
    if (!doc.load_string(result.c_str()))
        return v;
    for (auto p : doc.child("invoke").child("arguments").child("array").children("property"))
        v.push_back(p.child("number").text().as_int());
    return v;
}

std::string request(const std::string& text) { return kx::SpeechRequest::fromReading(text).toXml(); }

class PulseMicrophoneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server = new SoundServer;
        std::string why;
        started = server->start(&why);
        failure = why;
        if (started)
            qputenv("PULSE_SERVER", server->address().toUtf8()); // before the first use of Qt's audio
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        // A sound server must run here: the test fails, never skips, when it cannot.
        ASSERT_TRUE(started) << failure;
        kp::Scheduler::instance().reset();
        kp::Settings::reset();
    }
    void TearDown() override
    {
        kp::Settings::reset();
        kp::Scheduler::instance().reset();
    }

    // An attempt through the microphone: StartRecord, the WAV played into the
    // microphone, polls until the answer. endAfterMs > 0: EndRecord once the
    // recording has run that long on the server's clock.
    struct Attempt {
        std::string final;
        bool endedByItself = false;
    };
    Attempt throughTheMicrophone(SpeechNative& native, const std::string& wav, const std::string& text)
    {
        Attempt a;
        native.startRecord(request(text));
        EXPECT_EQ(native.getResult().value_or(""), "") << "recording";
        auto speaker = server->speak(wav);
        EXPECT_TRUE(waitFor([&] {
            const std::string r = native.getResult().value_or("");
            if (r == kx::SpeechResult::AUDIO_RECORD_END)
                a.endedByItself = true;
            if (!r.empty() && r != kx::SpeechResult::AUDIO_RECORD_END) {
                a.final = r;
                return true;
            }
            return false;
        })) << "no answer";
        speaker->waitForFinished(kHangGuardMs);
        return a;
    }

    std::string throughTheFile(SpeechNative& native, const std::string& wav, const std::string& text)
    {
        kp::Settings::set(kp::Settings::SPEECH_INPUT, wav);
        native.startRecord(request(text));
        std::string r;
        waitFor([&] {
            r = native.getResult().value_or("");
            if (r.empty())
                kp::Scheduler::instance().advance(100);
            return !r.empty() && r != kx::SpeechResult::AUDIO_RECORD_END;
        });
        kp::Settings::set(kp::Settings::SPEECH_INPUT, "");
        return r;
    }

    static inline SoundServer* server = nullptr;
    static inline bool started = false;
    static inline std::string failure;
};

} // namespace

TEST_F(PulseMicrophoneTest, RecordsTheMicrophoneUntilTheVoiceEndsAndScoresItAsTheFileInputDoes)
{
    ASSERT_FALSE(QMediaDevices::audioInputs().isEmpty());
    EXPECT_EQ(QMediaDevices::defaultAudioInput().id(), QByteArray("microphone"));
    SpeechNative native;
    ASSERT_NE(native.init().find("pocketsphinx"), std::string::npos);
    struct Case {
        std::string file, text;
    };
    for (const Case& c : {Case{"cards002.wav", "Four queen of clubs."}, Case{"cards002.wav", "Four king of hearts."},
                          Case{"book0920.wav", "Had he married a more amiable woman, he might have been made still "
                                               "more respectable than he was."}}) {
        const Attempt mic = throughTheMicrophone(native, voice(c.file), c.text);
        EXPECT_TRUE(mic.endedByItself) << "voice activity ends the recording";
        const std::vector<int> byMicrophone = values(mic.final);
        ASSERT_FALSE(byMicrophone.empty()) << mic.final;

        // The recording: the 44-byte header and the samples, at 32 bytes a
        // millisecond, holding the WAV's speech.
        const QString tmp = QString::fromStdString(SpeechNative::temporaryRecordingPath());
        QFile recorded(tmp);
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
        const QByteArray header = recorded.read(44);
        EXPECT_EQ(header.left(4), "RIFF");
        EXPECT_EQ(header.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(header.mid(36, 4), "data");
        std::vector<std::int16_t> pcm, original;
        ASSERT_TRUE(kx::WavFile::read(tmp.toStdString(), pcm));
        ASSERT_TRUE(kx::WavFile::read(voice(c.file), original));
        EXPECT_EQ(QFileInfo(tmp).size(), qint64(44 + 2 * pcm.size()));
        EXPECT_GT(pcm.size(), original.size() * 9 / 10) << "the whole reading";

        const std::vector<int> byFile = values(throughTheFile(native, voice(c.file), c.text));
        ASSERT_EQ(byMicrophone.size(), byFile.size());
        for (std::size_t i = 0; i < byFile.size(); ++i)
            EXPECT_NEAR(byMicrophone[i], byFile[i], 1) << c.text << ", word " << i;
    }
}

TEST_F(PulseMicrophoneTest, EndRecordDuringSpeechScoresWhatWasSaid)
{
    SpeechNative native;
    native.init();
    native.startRecord(request("Had he married a more amiable woman, he might have been made still more respectable "
                               "than he was."));
    auto speaker = server->speak(voice("book0920.wav"));
    // Three seconds of the six recorded, on the server's clock.
    ASSERT_TRUE(waitFor([&] { return native.recordedMs() >= 3000; }));
    native.endRecord();
    std::string r;
    ASSERT_TRUE(waitFor([&] {
        r = native.getResult().value_or("");
        return !r.empty() && r != kx::SpeechResult::AUDIO_RECORD_END;
    }));
    EXPECT_NE(r.find(kx::SpeechResult::ONE_SENTENCE_DONE), std::string::npos) << r;
    const std::vector<int> v = values(r);
    ASSERT_EQ(v.size(), 18u) << r;
    EXPECT_GE(v[0] + v[1] + v[2], 20) << "what was said is scored: " << r;
    const qint64 bytes = QFileInfo(QString::fromStdString(SpeechNative::temporaryRecordingPath())).size();
    EXPECT_GE(bytes, 44 + 32 * 3000);
    EXPECT_LT(bytes, 44 + 32 * 6000) << "the recording stopped at EndRecord";
    speaker->waitForFinished(kHangGuardMs);
}

TEST_F(PulseMicrophoneTest, ARecordingNobodyEndsStopsAtSixtySeconds)
{
    // About 65 s of reading without a pause long enough to end it.
    SpeechSamples samples;
    const std::string once = samples.dir() + "/once.wav", long_ = samples.dir() + "/long.wav";
    {
        QProcess sox;
        sox.start("sox", {QString::fromStdString(voice("book0870.wav")), QString::fromStdString(once), "silence", "1",
                          "0.05", "1%", "reverse", "silence", "1", "0.05", "1%", "reverse"});
        ASSERT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0);
        QStringList args;
        for (int i = 0; i < 10; ++i)
            args << QString::fromStdString(once);
        args << QString::fromStdString(long_);
        sox.start("sox", args);
        ASSERT_TRUE(sox.waitForFinished(60000) && sox.exitCode() == 0);
    }
    std::vector<std::int16_t> all;
    ASSERT_TRUE(kx::WavFile::read(long_, all));
    ASSERT_GT(all.size(), std::size_t(16000) * 62);

    SpeechNative native;
    native.init();
    const Attempt a = throughTheMicrophone(native, long_, "And mister John Dashwood had then leisure to consider.");
    EXPECT_TRUE(a.endedByItself);
    EXPECT_NE(a.final.find(kx::SpeechResult::ONE_SENTENCE_DONE), std::string::npos) << a.final;
    EXPECT_EQ(QFileInfo(QString::fromStdString(SpeechNative::temporaryRecordingPath())).size(),
              qint64(44 + 32 * SpeechNative::MAX_RECORD_MS));
}

TEST_F(PulseMicrophoneTest, SoundsPlayToTheSpeakersOnTheServersClock)
{
    SpeechSamples samples;
    const std::string wav = samples.speak("model", "Open your book and read");
    SpeechNative native;
    native.playAudio(wav);
    // The player's stream reaches the speakers' null sink...
    const QString speakers = server->pactl({"list", "short", "sinks"}).value_or("").split('\n').filter("speakers").value(0).section('\t', 0, 0);
    ASSERT_FALSE(speakers.isEmpty());
    ASSERT_TRUE(waitFor([&] {
        auto out = server->pactl({"list", "short", "sink-inputs"});
        return out && out->split('\n').value(0).section('\t', 1, 1) == speakers;
    }));
    // Each step waits for the server to see the last one through, as a pupil's
    // taps would: the backend can lose a pause or play that overtakes a state
    // change still under way.
    const auto corked = [&]() -> std::optional<bool> {
        auto out = server->pactl({"list", "sink-inputs"});
        if (!out)
            return std::nullopt;
        for (const QString& line : out->split('\n')) {
            const QString t = line.trimmed();
            if (t.startsWith("Corked:"))
                return t.endsWith("yes");
        }
        return std::nullopt;
    };
    ASSERT_TRUE(waitFor([&] { return corked() == false; })) << "the sound never started on the speakers";
    EXPECT_TRUE(native.player().isPlaying());
    native.pauseAudio();
    EXPECT_TRUE(native.player().isPaused());
    ASSERT_TRUE(waitFor([&] { return corked() == true; })) << "the pause never reached the speakers";
    native.resumeAudio();
    EXPECT_TRUE(waitFor([&] { return corked() != true; })) << "the resume never reached the speakers";
    // ...and the sound ends by itself once the sink has played it.
    EXPECT_TRUE(waitFor([&] { return !native.player().isPlaying() && !native.player().isPaused(); }));
}
