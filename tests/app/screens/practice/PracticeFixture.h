#pragma once
// The framework as after a start (the popup fixture: real atlases, headless
// engine on the manual clock, own storage folder) plus what practice needs: the
// configuration's style sheet, a fresh copy of the shipped database with one
// signed-in pupil, unit 101 of book 1 unpacked from its built content package,
// the feedback sounds, and a speech extension whose calls are recorded: the real
// one (recognition of WAV files spoken by espeak-ng) or a scripted one.
#include "app/popups/PopupFixture.h"

#include "app/ane/Speech.h"
#include "app/ane/SpeechAne.h"
#include "app/controller/SentenceController.h"
#include "app/data/ContentFolder.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/event/AudioEvent.h"
#include "app/event/SentenceEvent.h"
#include "app/manager/DataManager.h"
#include "app/mobile/framework/data/DataAccess.h"
#include "app/mobile/framework/event/FileEvent.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/model/SentenceModel.h"
#include "app/view/SentenceView.h"
#include "app/view/element/SentenceItem.h"
#include "extensions/speech/SpeechNative.h"
#include "platform/display/Image.h"
#include "extensions/speech/WavFile.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Folders.h"
#include "platform/runtime/Lifecycle.h"
#include "platform/runtime/Settings.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <sqlite3.h>

#include <deque>

namespace practicetest {

struct SpeechCall {
    std::string name;
    std::string arg;
    std::int64_t at; // scheduler time
};

inline std::vector<SpeechCall>& speechCalls()
{
    static std::vector<SpeechCall> calls;
    return calls;
}

inline std::vector<std::string> callNames(const std::string& name)
{
    std::vector<std::string> out;
    for (const auto& c : speechCalls())
        if (c.name == name)
            out.push_back(c.arg);
    return out;
}

// The real native side, every call recorded on its way through.
class RecordedSpeech : public kp::NativeExtension {
public:
    kp::Value call(const std::string& name, const std::vector<kp::Value>& args) override
    {
        if (name != "GetResult")
            speechCalls().push_back({name, args.empty() || !args[0].is_string() ? "" : args[0].get<std::string>(),
                                     kp::Scheduler::instance().now()});
        return inner_.call(name, args);
    }
    void dispose() override { inner_.dispose(); }

private:
    kx::SpeechNative inner_;
};

// A native side that answers GetResult from a script, one answer a poll (the
// last repeats), and leaves a temporary recording of the given size.
struct Script {
    std::deque<std::string> answers;
    qint64 recordingBytes = 32044;
};
inline Script& script()
{
    static Script s;
    return s;
}

class ScriptedSpeech : public kp::NativeExtension {
public:
    kp::Value call(const std::string& name, const std::vector<kp::Value>& args) override
    {
        if (name == "GetResult") {
            if (script().answers.empty())
                return std::string();
            std::string a = script().answers.front();
            if (script().answers.size() > 1)
                script().answers.pop_front();
            return a;
        }
        speechCalls().push_back({name, args.empty() || !args[0].is_string() ? "" : args[0].get<std::string>(),
                                 kp::Scheduler::instance().now()});
        if (name == "StartRecord") {
            const QString path = QString::fromStdString(SentenceController::temporaryRecordingPath());
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(script().recordingBytes, '\0'));
        }
        return nullptr;
    }
};

// A one-reading result with these word values.
inline std::string oneSentenceDone(const std::vector<int>& values)
{
    std::string xml = "<invoke name=\"SpAnalyzeOneSentenceDone\" returntype=\"xml\"><arguments><number>10</number><array>";
    for (std::size_t i = 0; i < values.size(); ++i)
        xml += "<property id=\"" + std::to_string(i) + "\"><number>" + std::to_string(values[i]) + "</number></property>";
    return xml + "</array><number>9</number><number>1</number></arguments></invoke>";
}

// A multiple-choice result: the alternative read and its word values.
inline std::string multiChoiceDone(int chosen, const std::vector<int>& values)
{
    std::string xml = "<invoke name=\"SpMultiChoiceDone\" returntype=\"xml\"><arguments><number>10</number><array>";
    for (std::size_t i = 0; i < values.size(); ++i)
        xml += "<property id=\"" + std::to_string(i) + "\"><number>" + std::to_string(values[i]) + "</number></property>";
    return xml + "</array><number>" + std::to_string(chosen) + "</number><number>1</number></arguments></invoke>";
}

class PracticeFixture : public popuptest::PopupFixture {
protected:
    static constexpr int STUDENT = 7;
    static constexpr int CURRICULUM = 1;
    static constexpr int BOOK = 1;
    static constexpr int UNIT = 101;
    static constexpr int COURSE = 10101;
    static constexpr double NOW = 1767268800; // 2026-01-01 12:00 UTC

    void SetUp() override
    {
        PopupFixture::SetUp();
        if (HasFatalFailure())
            return;
        TimeUtil::setNow(NOW);
        ASSERT_TRUE(Framework::readConfiguration(Framework::CONFIG_URL));
        Framework::readDictionaries();
        Framework::storeDir = store.path().toStdString();
        UiManager::isShowLowTipPop = true;
        UiManager::isShowMicrophonePop = true;

        makeDatabase();
        if (HasFatalFailure())
            return;
        Statement& s = Statement::getInstance();
        s.studentId = STUDENT;
        s.curriculumId = CURRICULUM;
        s.bookId = BOOK;
        s.unitId = UNIT;
        s.courseId = COURSE;
        s.unitName = "Unit 1 Hello";
        s.courseName = "Lesson 1 Greetings";
        s.coursePage = "P2";
        unpackUnit("curriculum_1_book_1_unit_101");
        DataManager::copySounds();
        speechCalls().clear();
        script() = Script{};
        useSpeech(true);
    }
    void TearDown() override
    {
        view.reset();
        SpeechAne::reset();
        kp::ExtensionRegistry::unregisterNative(SpeechAne::EXTENSION_ID);
        SentenceView::isItemRecording = SentenceView::isAllPlaying = SentenceView::isAllPauseing = false;
        DataAccess::setDatabasePath("");
        TimeUtil::resetNow();
        PopupFixture::TearDown();
    }

    // The real speech extension, or the scripted one.
    void useSpeech(bool real)
    {
        SpeechAne::reset();
        if (real)
            kp::ExtensionRegistry::registerNative(SpeechAne::EXTENSION_ID,
                                                  [](const std::string&) { return std::make_unique<RecordedSpeech>(); });
        else
            kp::ExtensionRegistry::registerNative(SpeechAne::EXTENSION_ID,
                                                  [](const std::string&) { return std::make_unique<ScriptedSpeech>(); });
    }

    void makeDatabase()
    {
        const QString db = store.filePath("1.5.0.db");
        QFile::remove(db);
        ASSERT_TRUE(QFile::copy(QString(KELTURA_APP_DIR) + "/1.5.0.db", db)) << "shipped database not built";
        QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
        DataAccess::setDatabasePath(db.toStdString());
        for (const char* table : {"student", "sentence_log", "course_log", "unit_log", "course_log_day"})
            exec(std::string("DELETE FROM ") + table);
        exec("INSERT INTO student (id, username, localTime, syncTime) VALUES (7, 'pupil', 0, 0)");
    }

    void exec(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DataAccess::databasePath().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
        const std::string message = err ? err : "";
        sqlite3_free(err);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message << " in " << sql;
    }
    kp::Value rows(const std::string& sql, std::vector<kp::Value> values = {})
    {
        kp::Value r = DataAccess().execute({sql, std::move(values)}).rows;
        return r.is_null() ? kp::Value::array() : r;
    }
    kp::Value row(const std::string& sql, std::vector<kp::Value> values = {})
    {
        kp::Value r = rows(sql, std::move(values));
        return r.empty() ? kp::Value() : r[0];
    }

    // The built package copied into "resource/" and unpacked by the app's unzip.
    void unpackUnit(const std::string& name)
    {
        const QString zip = store.filePath("resource/" + QString::fromStdString(name) + ".zip");
        ASSERT_TRUE(QFile::copy(QString(KELTURA_BINARY_DIR "/content/") + QString::fromStdString(name) + ".zip", zip))
            << "content package not built";
        bool done = false;
        Messager::getInstance().addEventListener(FileEvent::UNZIP_COMPLETE, this, [&done](AppEvent&) { done = true; });
        FileUtil::unzip(zip.toStdString());
        ASSERT_TRUE(waitFor([&] { return done; }));
        Messager::getInstance().removeEventListener(FileEvent::UNZIP_COMPLETE, this);
        ASSERT_TRUE(QFileInfo::exists(store.filePath("resource/" + QString::fromStdString(name) + "/map.xml")));
    }

    // The screen as the framework builds it, shown with its update.
    void showScreen()
    {
        if (!view) {
            auto model = std::make_shared<SentenceModel>();
            auto controller = std::make_shared<SentenceController>(model);
            view = std::make_shared<SentenceView>(model, controller);
            root->addChild(view);
        }
        view->update();
        advance(SentenceView::LIST_SHOW_DELAY_MS);
    }
    SentenceItem& rowAt(int i) { return *view->rows().at(i); }
    void tap(const kp::DisplayObject& object)
    {
        engine->tap(object);
        TouchUtil::reset();
    }

    // Runs Qt's event loop, the clock standing still, until done() (a sound's
    // decoder answering) or the wall time is up.
    bool settle(const std::function<bool()>& done, int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(2);
        }
        return done();
    }

    // Polls on the manual clock until the row's attempt ends; while the
    // recogniser works (the answer stays "AudioRecordEnd"), waits for its thread.
    bool finishAttempt(SentenceItem& item, int maxPolls = 200)
    {
        for (int i = 0; i < maxPolls && item.recordStatus() != SentenceItem::STOP; ++i) {
            advance(SentenceItem::POLL_MS);
            for (int waited = 0; item.recordStatus() == SentenceItem::PARSE && waited < 30000; waited += 20) {
                if (Speech::GetResult().value_or("") != "AudioRecordEnd")
                    break;
                QThread::msleep(20);
                QCoreApplication::processEvents();
            }
        }
        return item.recordStatus() == SentenceItem::STOP;
    }

    // Records the bus's practice events in `events`.
    void listen()
    {
        for (const char* type : {SentenceEvent::SENTENCE_ITEM_SELECTED, SentenceEvent::ORIGINAL_PLAY,
                                 SentenceEvent::ORIGINAL_COMPLETE, SentenceEvent::RECORD_COMPLETE,
                                 SentenceEvent::PARSE_COMPLETE, AudioEvent::PLAY_COMPLETE})
            Messager::getInstance().addEventListener(type, [this](AppEvent& e) {
                events.push_back(e.type + (e.data.is_null() ? "" : " " + e.data.dump()));
            });
    }

    std::shared_ptr<SentenceView> view;
    std::vector<std::string> events;
};

} // namespace practicetest
