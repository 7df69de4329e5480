// A sentence row on the screen, end to end on the manual clock: the real speech
// extension recognises WAV files spoken by espeak-ng; the listen plays the
// unit's real model recording.
#include "PracticeFixture.h"

#include "app/view/element/RecordCircleButton.h"
#include "app/view/element/ScoreCircle.h"
#include "app/view/element/SentenceReading.h"
#include "app/view/element/SoundCircleButton.h"
#include "extensions/speech/SpeechSamples.h"
#include "platform/controls/TextRenderer.h"
#include "app/mobile/component/common/CountInfo.h"
#include "app/mobile/component/common/MultipurposePopup.h"

using practicetest::callNames;
using practicetest::speechCalls;

namespace {

class SentenceRow : public practicetest::PracticeFixture {
protected:
    // Opens row i by a tap on its text.
    SentenceItem& open(int i)
    {
        SentenceItem& r = rowAt(i);
        tap(*r.text());
        return r;
    }
    // Spells out the expected path instead of asking the controller for it, so a change in the
    // file naming shows up here. The ids before the sentence are fixed to course 10101.
    std::string saved(int sentence) const
    {
        return Framework::storeDir + "/record/1-1-101-10101-" + std::to_string(sentence) + ".wav";
    }
    // Gives the manual-clock time of the first StartRecord in the call log, or -1 when there is
    // none. After several attempts it would still give the first one.
    std::int64_t startedAt() const
    {
        for (const auto& c : speechCalls())
            if (c.name == "StartRecord")
                return c.at;
        return -1;
    }
    SpeechSamples samples;
};

} // namespace

TEST_F(SentenceRow, ReadingIsRecognisedScoredColouredSavedAndLogged)
{
    showScreen();
    listen();
    SentenceItem& r = open(1); // "Hello, Tom! How are you?"
    ASSERT_TRUE(r.isSelected());
    EXPECT_EQ(Statement::getInstance().sentenceId, 1010102);
    EXPECT_EQ(events, (std::vector<std::string>{"sentenceItemSelected 1"}));

    // The spoken text has no punctuation while the sentence on the row has, so the test also
    // covers matching the plain words to the punctuated text.
    const std::string wav = samples.speak("hello", "Hello Tom how are you");
    ASSERT_FALSE(wav.empty()) << "espeak-ng or sox missing";
    // The input file must be chosen before the tap on the record button, because the tap starts
    // the recording at once.
    kp::Settings::set(kp::Settings::SPEECH_INPUT, wav);
    tap(*r.recordButton());
    EXPECT_TRUE(SentenceView::isItemRecording);
    EXPECT_EQ(r.recordStatus(), SentenceItem::RECORD);
    EXPECT_FALSE(r.recordButton()->touchable()) << "an attempt cannot be stopped by hand";
    ASSERT_EQ(callNames("StartRecord"), (std::vector<std::string>{SentenceReading::request("Hello, Tom! How are you?")}));

    // Taps elsewhere do nothing while the attempt runs.
    tap(*rowAt(0).text());
    EXPECT_FALSE(rowAt(0).isSelected());

    // Drives the attempt to its end; the result, the row's look and the logs below are only valid
    // after this.
    ASSERT_TRUE(finishAttempt(r));
    EXPECT_FALSE(SentenceView::isItemRecording);
    EXPECT_TRUE(callNames("EndRecord").empty()) << "the extension ended the recording before the 10000 ms limit";
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], "recordComplete");
    // The score travels in the event's text after "parseComplete ", so it is cut out and read as a
    // number. The synthetic voice gives no fixed score, and the checks below therefore compare
    // with this value instead of a constant.
    const int score = std::stoi(events[2].substr(std::string("parseComplete ").size()));
    // The row shows the extension's own answer for the reading (which a
    // synthetic voice, fitting the model worse than people, makes modest).
    const std::string result = Speech::GetResult().value_or("");
    ASSERT_TRUE(SentenceReading::isScored(result)) << result;
    // The extension's raw result is scored again here, so the event, the badge, the row data and
    // the table must all agree with one source.
    EXPECT_EQ(score, SentenceReading::score(result));
    EXPECT_GT(score, 0) << "a clear reading of the sentence";
    EXPECT_NE(r.text()->text().find(SentenceReading::colour("Hello, Tom! How are you?", result).value_or("none")), std::string::npos);
    EXPECT_EQ(r.data()["score"], score);
    EXPECT_EQ(r.badge()->text()->text(), std::to_string(score));
    EXPECT_NE(r.text()->text().find("<span class='font'><span class='"), std::string::npos) << r.text()->text();
    EXPECT_NE(r.text()->text().find("Hello, </span>"), std::string::npos);
    EXPECT_EQ(r.recordCounter()->text(), "1");
    EXPECT_TRUE(r.recordButton()->touchable());
    EXPECT_TRUE(r.replay()->visible());
    EXPECT_EQ(r.recordButton()->state(), RecordCircleButton::STOP);
    // The badge's feedback sound is the last thing played.
    ASSERT_FALSE(callNames("PlayAudio").empty());
    // The sound follows the score: below 60 try_again, from 60 to 79 good, from 80 very_good. A
    // score of exactly 60 already plays good.
    EXPECT_EQ(callNames("PlayAudio").back(),
              Framework::storeDir + "/asset/" + (score < 60 ? "try_again" : score < 80 ? "good" : "very_good") + ".mp3");

    // The screen saved the recording and wrote the attempt.
    const QFileInfo copy(QString::fromStdString(saved(1010102)));
    ASSERT_TRUE(copy.exists());
    // The saved copy must have the same size as the temporary file, and more than 44 bytes shows
    // that it holds samples beyond the header.
    EXPECT_EQ(copy.size(), QFileInfo(QString::fromStdString(SentenceController::temporaryRecordingPath())).size());
    EXPECT_GT(copy.size(), 44);
    EXPECT_FALSE(UiManager::isShowMicrophonePop);
    EXPECT_EQ(row("SELECT record, score FROM sentence_log WHERE sentenceId = 1010102"),
              (kp::Value{{"record", 1}, {"score", score}}));
    // One of the five sentences now has a row, so the course progress is 1 / 5 = 20 percent.
    EXPECT_EQ(row("SELECT progress FROM course_log WHERE courseId = 10101")["progress"], 20);
    EXPECT_EQ(view->records(), (std::vector<int>{0, 1, 0, 0, 0}));
    EXPECT_EQ(Statement::getInstance().localTime, int(NOW));

    // Replay: the saved file for bytes / 32 ms.
    tap(*r.replay());
    EXPECT_EQ(r.replayStatus(), SentenceItem::PLAY);
    EXPECT_EQ(callNames("PlayAudio").back(), saved(1010102));
    // The length comes from the size of the whole file, header included: a file of 32044 bytes
    // would give 32044 / 32 = 1001.375 ms.
    EXPECT_DOUBLE_EQ(r.replay()->time(), double(copy.size()) / 16000 * 1000 / 2);
    // The earphone does not play over the replay, but still reports the tap.
    tap(*r.earphone());
    EXPECT_EQ(r.earphoneStatus(), SentenceItem::STOP);
    EXPECT_EQ(events.back(), "originalPlay 1");
    // The second tap pauses and the third resumes. Between them the clock runs past the full
    // length, which would end a replay whose timer kept going.
    tap(*r.replay());
    EXPECT_EQ(r.replayStatus(), SentenceItem::PAUSE);
    EXPECT_EQ(speechCalls().back().name, "PauseAudio");
    advance(int(r.replay()->time()) + 200);
    EXPECT_EQ(r.replayStatus(), SentenceItem::PAUSE) << "a paused replay does not run out";
    tap(*r.replay());
    advance(int(r.replay()->time()) + 200);
    EXPECT_EQ(r.replayStatus(), SentenceItem::STOP);
    // The recording created this row, so listen is 0 and not missing, and two taps that played the
    // replay have not raised it.
    EXPECT_EQ(row("SELECT listen FROM sentence_log WHERE sentenceId = 1010102")["listen"], 0) << "replays are not logged";
}

TEST_F(SentenceRow, SilenceEndsOnTheTimeLimitAndScoresZero)
{
    showScreen();
    listen();
    SentenceItem& r = open(0); // "Good morning, everyone." : 3 words, 8000 ms
    // The input has only two seconds of silence, far less than the 8000 ms limit, and still the
    // extension does not end the attempt. The row's own timer has to.
    kp::Settings::set(kp::Settings::SPEECH_INPUT, samples.silence("quiet", 2.0));
    tap(*r.recordButton());
    const std::int64_t start = startedAt();
    // The two steps add up to 7500 + 500 = 8000 ms, so the limit is checked just before and
    // exactly at its end.
    advance(7500);
    EXPECT_TRUE(callNames("EndRecord").empty());
    EXPECT_TRUE(r.hasTimeLimit());
    advance(500);
    ASSERT_EQ(callNames("EndRecord").size(), 1u);
    // The size check above guarantees one EndRecord, so this loop cannot pass by finding nothing.
    // Both times come from the manual clock, which allows an exact comparison.
    for (const auto& c : speechCalls()) {
        if (c.name == "EndRecord") {
            EXPECT_EQ(c.at - start, 8000);
        }
    }
    EXPECT_FALSE(r.hasTimeLimit());
    ASSERT_TRUE(finishAttempt(r));
    // On this path recordComplete is reported twice, against once when the extension ends the
    // recording itself. The result still comes last.
    EXPECT_EQ(events, (std::vector<std::string>{"sentenceItemSelected 0", "recordComplete", "recordComplete",
                                                "parseComplete 0"}));
    EXPECT_EQ(r.badge()->text()->text(), "0");
    EXPECT_EQ(r.text()->text(), SentenceItem::wrap("Good morning, everyone.")) << "a failure colours nothing";
    EXPECT_EQ(callNames("PlayAudio").back(), Framework::storeDir + "/asset/try_again.mp3");
    // No sound: the microphone tip, no file, but the attempt is logged with 0.
    EXPECT_TRUE(UiManager::isShowMicrophonePop);
    EXPECT_TRUE(top<MultipurposePopup>());
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(saved(1010101))));
    EXPECT_EQ(row("SELECT record, score FROM sentence_log WHERE sentenceId = 1010101"),
              (kp::Value{{"record", 1}, {"score", 0}}));
    // The low-score count belongs to attempts with a saved recording, so this zero does not bring
    // the pupil closer to the low-score tip, although it is in the log.
    EXPECT_EQ(view->lowScoreCount(), 0) << "an attempt without a saved recording is not counted";
}

TEST_F(SentenceRow, ListenToTheModelRecordingIsCountedWhenItsRingEnds)
{
    showScreen();
    listen();
    SentenceItem& r = open(3);
    tap(*r.earphone());
    EXPECT_EQ(r.earphoneStatus(), SentenceItem::PLAY);
    // The mp3 loads in the background and the ring starts only afterwards, so its length must not
    // be read before this wait has succeeded.
    ASSERT_TRUE(settle([&] { return r.earphone()->isRunning(); })) << "the mp3 did not load";
    const double ms = r.earphone()->time();
    EXPECT_GT(ms, 500);
    EXPECT_EQ(callNames("PlayAudio").back(), ContentFolder::unitFolder(1, 1, 101) + "/s1010104.mp3");
    // Pausing holds the ring; the pause time does not count.
    tap(*r.earphone());
    EXPECT_EQ(r.earphoneStatus(), SentenceItem::PAUSE);
    // Twice the length passes while paused. If the pause time counted, the ring would have ended
    // and the listen would have been logged.
    advance(int(ms) * 2);
    EXPECT_EQ(r.earphoneStatus(), SentenceItem::PAUSE);
    tap(*r.earphone());
    EXPECT_EQ(speechCalls().back().name, "ResumeAudio");
    // A full length after resuming is more than enough for what is left of the ring.
    advance(int(ms) + 100);
    EXPECT_EQ(r.earphoneStatus(), SentenceItem::STOP);
    EXPECT_EQ(r.listenCounter()->text(), "1");
    EXPECT_EQ(std::count(events.begin(), events.end(), "originalComplete"), 1);
    EXPECT_EQ(view->listens(), (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ(row("SELECT listen FROM sentence_log WHERE sentenceId = 1010104")["listen"], 1);
    // The listens are 0, 0, 0, 1, 0. Their least is 0, so there is no complete pass and neither
    // course table gets a row.
    EXPECT_TRUE(row("SELECT * FROM course_log").is_null()) << "not every sentence was listened to";
    ASSERT_EQ(rows("SELECT listen FROM course_log_day").size(), 0u);

    // A listen cut short by opening another row is not counted.
    tap(*r.earphone());
    ASSERT_TRUE(settle([&] { return r.earphone()->isRunning(); }));
    // Opening row 2 closes row 3 in the middle of its playback. The count of originalComplete
    // stays at 1, so the cut-off listen neither reports nor logs anything.
    open(2);
    EXPECT_FALSE(r.isSelected());
    EXPECT_EQ(std::count(events.begin(), events.end(), "originalComplete"), 1);
    EXPECT_EQ(r.earphoneStatus(), SentenceItem::STOP);
}

TEST_F(SentenceRow, AModelRecordingThatCannotLoadLeavesTheRowIdle)
{
    // The file has to go before the tap, since the load starts with the tap.
    QFile::remove(QString::fromStdString(ContentFolder::unitFolder(1, 1, 101) + "/s1010101.mp3"));
    showScreen();
    SentenceItem& r = open(0);
    tap(*r.earphone());
    ASSERT_TRUE(settle([&] { return r.earphoneStatus() == SentenceItem::STOP; }));
    EXPECT_TRUE(callNames("PlayAudio").empty());
    // The row still records.
    useSpeech(false);
    practicetest::script().answers = {"", "AudioRecordEnd", practicetest::oneSentenceDone({10, 10, 10})};
    tap(*r.recordButton());
    EXPECT_EQ(r.recordStatus(), SentenceItem::RECORD);
}

TEST_F(SentenceRow, AResultAfterTheScreenWasLeftIsDropped)
{
    useSpeech(false);
    // The script stops after the end of the recording and holds no result, so the row waits in
    // PARSE until the test supplies one.
    practicetest::script().answers = {"", "AudioRecordEnd"};
    showScreen();
    listen();
    SentenceItem& r = open(2);
    tap(*r.recordButton());
    advance(1000);
    EXPECT_EQ(r.recordStatus(), SentenceItem::PARSE);
    view->back();
    EXPECT_EQ(nav.shown.back(), "unitView");
    EXPECT_EQ(callNames("EndRecord").size(), 1u);
    view->clean();
    // The result becomes available only after back and clean. The 5000 ms that follow give the row
    // ample time to pick it up, and it must not: no event and no row in the log.
    practicetest::script().answers = {practicetest::oneSentenceDone({10, 10, 10})};
    advance(5000);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("parseComplete", 0) == 0; }), 0);
    EXPECT_TRUE(rows("SELECT * FROM sentence_log").empty());
}
