// The sentence screen with its rows and play-all bar: entry, layout, the
// finished course's logs and score, the low-score tip, play-all, leaving, and
// its picture (docs/screens/sentenceView.png when KELTURA_UPDATE_DOCS is set).
#include "PracticeFixture.h"
#include "support/DocsFolder.h"

#include "app/mobile/component/common/MultipurposePopup.h"
#include "app/view/element/Foot.h"
#include "app/view/element/RecordCircleButton.h"
#include "app/view/element/ScoreCircle.h"
#include "app/view/element/SoundCircleButton.h"
#include "app/mobile/component/common/CountInfo.h"
#include "platform/controls/Button.h"
#include "platform/controls/Header.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextRenderer.h"

#include <QImage>

using practicetest::callNames;
using practicetest::multiChoiceDone;
using practicetest::oneSentenceDone;
using practicetest::script;
using practicetest::speechCalls;

namespace {

class SentenceScreen : public practicetest::PracticeFixture {
protected:
    // Speech is scripted in this class, so each attempt has an exact score and runs without the
    // speech tools.
    void SetUp() override
    {
        PracticeFixture::SetUp();
        useSpeech(false);
    }
    // One scripted attempt on row i with these word values; the row is opened first.
    // The course's last sentence has two readings: its answer names the second.
    void attempt(int i, const std::vector<int>& values, qint64 recordingBytes = 32044)
    {
        SentenceItem& r = rowAt(i);
        if (!r.isSelected())
            tap(*r.text());
        const bool alternatives = r.data()["record"].get<std::string>().find('|') != std::string::npos;
        // The answers must be in place before the tap on the record button: first nothing, then
        // the end of the recording, then the result.
        script().answers = {"", "AudioRecordEnd", alternatives ? multiChoiceDone(1, values) : oneSentenceDone(values)};
        script().recordingBytes = recordingBytes;
        tap(*r.recordButton());
        ASSERT_TRUE(finishAttempt(r, 10));
        // Popups are modal: count the tips, then close what the attempt opened.
        tips += lowTips();
        PopupManager::clearAll();
    }
    // Sentence rows with recordings for all but the last sentence of the course.
    void recordAllButLast(int score)
    {
        for (int id = 1010101; id <= 1010104; ++id)
            exec("INSERT INTO sentence_log (courseId, sentenceId, studentId, listen, record, score) VALUES (10101, " +
                 std::to_string(id) + ", 7, 0, 2, " + std::to_string(score) + ")");
    }
    // Tells the low-score tip from other popups of the same class, such as the microphone tip, by
    // its title.
    int lowTips() const
    {
        int n = 0;
        for (auto* p : popups())
            if (auto* m = dynamic_cast<MultipurposePopup*>(p); m && m->titleText()->text() == "录音小助手：")
                ++n;
        return n;
    }
    void tapFoot() { tap(*view->foot()->label()); }
    int tips = 0;
    // Loading also ends when it fails, so the end of loading alone proves nothing; the bar must be
    // in PLAY as well.
    bool playAllLoaded()
    {
        return settle([this] { return !view->foot()->isLoading(); }) && view->foot()->status() == Foot::PLAY;
    }
};

} // namespace

TEST_F(SentenceScreen, EntryListsTheCourseAndLaysItOut)
{
    exec("INSERT INTO sentence_log (courseId, sentenceId, studentId, listen, record, score) VALUES (10101, 1010103, 7, 4, 2, 65)");
    // The flag is static and outlives a screen, so a value left from an earlier one would block
    // the taps. Entering the screen has to clear it.
    SentenceView::isItemRecording = true;
    // The screen is put together by hand here so that the moment before the list appears can be
    // checked.
    auto model = std::make_shared<SentenceModel>();
    view = std::make_shared<SentenceView>(model, std::make_shared<SentenceController>(model));
    root->addChild(view);
    view->update();
    EXPECT_FALSE(view->list()->visible()) << "hidden while the rows build";
    advance(SentenceView::LIST_SHOW_DELAY_MS);
    EXPECT_TRUE(view->list()->visible());
    EXPECT_FALSE(SentenceView::isItemRecording);
    EXPECT_EQ(view->header->title(), "Unit 1 Hello");
    EXPECT_EQ(view->courseTitle()->text(), "Lesson 1 Greetings");
    EXPECT_FALSE(view->scoreLabel()->visible());
    EXPECT_FALSE(view->scoreUnit()->visible());
    EXPECT_EQ(view->selectedIndex(), -1);

    ASSERT_EQ(view->rows().size(), 5u);
    EXPECT_EQ(view->listens(), (std::vector<int>{0, 0, 4, 0, 0}));
    EXPECT_EQ(view->records(), (std::vector<int>{0, 0, 2, 0, 0}));
    EXPECT_EQ(rowAt(4).data()["record"], "Yes, I am.|No, I'm not.");
    EXPECT_EQ(rowAt(2).badge()->text()->text(), "65") << "a recorded sentence shows its stored score";
    EXPECT_EQ(rowAt(1).badge()->image(), nullptr);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(rowAt(i).index, i);
        // Each row starts 2 units above the end of the one before it, so neighbouring rows overlap
        // slightly.
        EXPECT_DOUBLE_EQ(rowAt(i).y(), rowAt(i - 1).y() + rowAt(i - 1).contentHeight() - 2);
        EXPECT_TRUE(rowAt(i).isFlattened()) << "closed rows draw flattened";
    }
    EXPECT_DOUBLE_EQ(rowAt(0).btnHeight(), 110);
    EXPECT_DOUBLE_EQ(rowAt(0).contentHeight(), 60 + rowAt(0).text()->height());
    EXPECT_DOUBLE_EQ(view->list()->y(), 132);
    // enabledHeight is divided by the scale to bring it into the layout's units; the bar's lower
    // edge must meet the bottom of the usable area.
    EXPECT_DOUBLE_EQ(view->foot()->y() + Foot::HEIGHT, Framework::enabledHeight / Framework::scale);

    // Opening a row makes room below it; opening another closes the first.
    tap(*rowAt(1).text());
    EXPECT_TRUE(rowAt(1).isSelected());
    EXPECT_FALSE(rowAt(1).isFlattened());
    EXPECT_EQ(rowAt(1).earphone()->parent(), &rowAt(1));
    // An open row pushes the next one down by its button height of 110 plus 20. The same 130 is
    // added as the list's bottom margin.
    EXPECT_DOUBLE_EQ(rowAt(2).y(), rowAt(1).y() + rowAt(1).contentHeight() - 2 + 110 + 20);
    EXPECT_DOUBLE_EQ(view->list()->bottomMargin(), 130);
    tap(*rowAt(3).text());
    EXPECT_FALSE(rowAt(1).isSelected());
    // Closing a row takes its buttons out of the display tree instead of only hiding them, so the
    // parent is null again.
    EXPECT_EQ(rowAt(1).earphone()->parent(), nullptr);
    EXPECT_EQ(view->selectedIndex(), 3);
    EXPECT_DOUBLE_EQ(rowAt(2).y(), rowAt(1).y() + rowAt(1).contentHeight() - 2);
    EXPECT_EQ(rowAt(3).replay()->visible(), false) << "no recording yet";
    EXPECT_EQ(rowAt(3).listenCounter()->text(), "0");
}

TEST_F(SentenceScreen, OpeningTheLastRowScrollsToItsButtons)
{
    // A short screen, so that the list scrolls.
    Framework::enabledHeight = 700;
    showScreen();
    auto& list = *view->list();
    // The list is put at the old end first, so any further scrolling is possible only through the
    // 130 units of room that the opened row adds.
    list.setVerticalScrollPosition(list.maxVerticalScrollPosition());
    const double bottom = list.verticalScrollPosition();
    ASSERT_GT(bottom, 0);
    tap(*rowAt(4).text());
    ASSERT_TRUE(rowAt(4).isSelected());
    // Half of the 0.5 s movement has passed, so the position must lie strictly between start and
    // end. A jump would already be at the end.
    advance(250);
    EXPECT_GT(list.verticalScrollPosition(), bottom);
    EXPECT_LT(list.verticalScrollPosition(), bottom + 130);
    advance(300);
    double pos = list.verticalScrollPosition(); // validates, then the bounds are current
    EXPECT_NEAR(pos, bottom + 130, 0.5) << "btnHeight + 20 in 0.5 s";
    advance(1000);
    EXPECT_NEAR(list.verticalScrollPosition(), bottom + 130, 0.5) << "the open row's buttons make the room";

    // Play-all closes the last row and still scrolls.
    list.setVerticalScrollPosition(0);
    advance(3000);
    tapFoot();
    ASSERT_TRUE(playAllLoaded());
    EXPECT_FALSE(rowAt(4).isSelected());
    // The row that made the extra room is closed by now, so the movement is measured from wherever
    // the list stands at this point.
    const double from = list.verticalScrollPosition();
    advance(600);
    EXPECT_NEAR(list.verticalScrollPosition(), from + 130, 0.5);
}

TEST_F(SentenceScreen, ScrollPositionIsRememberedForThePupilAndCourse)
{
    Framework::enabledHeight = 700;
    showScreen();
    // The finger moves up by 100 units, and the 3000 ms after it let the list come to rest, so the
    // position read below is final.
    engine->drag({360, 500}, {360, 400});
    advance(3000);
    const Statement& s = Statement::getInstance();
    EXPECT_EQ(s.courseViewId, COURSE);
    EXPECT_EQ(s.studentLoginId, STUDENT);
    // s refers to the live singleton, so the position is copied. The steps that follow could
    // otherwise change the value it is compared with.
    const int remembered = s.sentencePosition;
    EXPECT_GT(remembered, 50);
    view->clean();
    // Putting the list back to 0 makes sure that the position found after update comes from
    // Statement and was not simply left in the list.
    view->list()->setVerticalScrollPosition(0);
    view->update();
    EXPECT_EQ(int(view->list()->verticalScrollPosition()), remembered);
    // Another course starts at the top, from where the last one was left (the
    // position is not read in between: reading validates it against the empty list).
    view->clean();
    Statement::getInstance().courseId = 10102;
    view->update();
    EXPECT_EQ(view->list()->verticalScrollPosition(), 0);
}

TEST_F(SentenceScreen, LastRecordingFinishesTheCourse)
{
    recordAllButLast(80);
    showScreen();
    EXPECT_FALSE(view->scoreLabel()->visible()) << "one sentence without a recording";
    // The word values 6, 7 and 5 average 6, so this attempt scores 60 and the course score becomes
    // (320 + 60) / 5 = 76. That lies in the orange band from 60 to 79.
    attempt(4, {6, 7, 5}); // 60
    EXPECT_EQ(view->courseScore(), (80 * 4 + 60) / 5);
    EXPECT_TRUE(view->scoreLabel()->visible());
    EXPECT_EQ(view->scoreLabel()->label(), "76");
    EXPECT_EQ(view->scoreLabel()->labelTextFormat().color, ColorEnum::ORANGE);
    EXPECT_TRUE(view->scoreUnit()->visible());
    EXPECT_EQ(QFileInfo(QString::fromStdString(Framework::storeDir + "/record/1-1-101-10101-1010105.wav")).size(), 32044);

    const kp::Value course = row("SELECT * FROM course_log WHERE courseId = 10101");
    EXPECT_EQ(course["record"], 1) << "the least of the screen's counts (2, 2, 2, 2, 1)";
    EXPECT_EQ(course["score"], 76);
    EXPECT_EQ(course["bestScore"], 76);
    EXPECT_EQ(course["progress"], 100);
    const kp::Value day = row("SELECT * FROM course_log_day WHERE courseId = 10101");
    EXPECT_EQ(day["record"], 1);
    EXPECT_EQ(day["score"], 76);
    EXPECT_EQ(day["courseName"], "Lesson 1 Greetings");
    EXPECT_EQ(day["coursePage"], "P2");
    EXPECT_EQ(day["createTime"], int(NOW));
    const kp::Value unit = row("SELECT * FROM unit_log WHERE unitId = 101");
    EXPECT_EQ(unit["score"], 76);
    // One of the unit's three courses is complete, so the progress is 100 / 3 = 33 in whole
    // numbers. The score above stays 76 because courses without a recording do not enter its mean.
    EXPECT_EQ(unit["progress"], 100 / 3);

    // A better attempt recomputes from the newest scores; icon mode shows the level word.
    DataManager::setIsShowIcon(true);
    // The new 100 replaces the sentence's 60, giving (320 + 100) / 5 = 84, which is "Good". With
    // all five sentences at two recordings, the course's record count rises to 2.
    attempt(4, {10, 10, 10});
    EXPECT_EQ(view->courseScore(), (80 * 4 + 100) / 5);
    EXPECT_EQ(view->scoreLabel()->label(), "Good");
    EXPECT_FALSE(view->scoreUnit()->visible());
    EXPECT_EQ(row("SELECT record FROM course_log")["record"], 2);

    // The stored score shows on the next entry.
    view->clean();
    EXPECT_FALSE(view->scoreLabel()->visible());
    // Icon mode goes off again so that the next entry shows the number. Nothing is recorded after
    // that, so the 84 has to come from the stored data.
    DataManager::setIsShowIcon(false);
    showScreen();
    EXPECT_EQ(view->scoreLabel()->label(), "84");
    EXPECT_EQ(view->scoreLabel()->labelTextFormat().color, ColorEnum::GREEN);
}

// Each band is tested at both its ends, so a limit shifted by one is caught on either side. Green
// belongs to three different words, which is why word and colour are checked separately.
TEST_F(SentenceScreen, CourseScoreLevels)
{
    struct Case {
        int score;
        const char* word;
        std::uint32_t color;
    };
    for (const Case& c : {Case{0, "Try again", ColorEnum::RED}, Case{59, "Try again", ColorEnum::RED},
                          Case{60, "Not bad", ColorEnum::ORANGE}, Case{79, "Not bad", ColorEnum::ORANGE},
                          Case{80, "Good", ColorEnum::GREEN}, Case{89, "Good", ColorEnum::GREEN},
                          Case{90, "Very good", ColorEnum::GREEN}, Case{99, "Very good", ColorEnum::GREEN},
                          Case{100, "Excellent", ColorEnum::GREEN}}) {
        EXPECT_STREQ(SentenceView::levelOf(c.score).word, c.word) << c.score;
        EXPECT_EQ(SentenceView::levelOf(c.score).color, c.color) << c.score;
    }
}

TEST_F(SentenceScreen, LowScoreTipAfterThreeLowScoresOnOneRow)
{
    showScreen();
    // Every {5, 5, 5} scores 50 and is low. The third in a row opens the tip and sets the count
    // back to 0, so the next tip needs three more.
    attempt(0, {5, 5, 5});
    attempt(0, {5, 5, 5});
    EXPECT_EQ(tips, 0);
    attempt(0, {5, 5, 5});
    EXPECT_EQ(tips, 1);
    EXPECT_EQ(view->lowScoreCount(), 0);

    // 60 or more resets the count; a recording not saved leaves it as it is.
    attempt(0, {5, 5, 5});
    attempt(0, {6, 6, 6});
    EXPECT_EQ(view->lowScoreCount(), 0);
    attempt(0, {5, 5, 5});
    attempt(0, {5, 5, 5}, 44);
    EXPECT_EQ(view->lowScoreCount(), 1);

    // Another row starts afresh with its own attempt.
    attempt(0, {5, 5, 5});
    EXPECT_EQ(view->lowScoreCount(), 2);
    attempt(1, {5, 5, 5});
    EXPECT_EQ(view->lowScorePosition(), 1);
    EXPECT_EQ(view->lowScoreCount(), 1);

    // The count carries over when the screen is shown again, also for another course.
    view->clean();
    Statement::getInstance().courseId = 10102;
    showScreen();
    attempt(1, {5, 5, 5});
    attempt(1, {5, 5, 5});
    EXPECT_EQ(tips, 2);

    // "不再提示" turns it off for the rest of the process.
    UiManager::isShowLowTipPop = false;
    // Three scores of 10 would normally open the tip, so an unchanged total shows that the flag
    // suppresses it.
    for (int i = 0; i < 3; ++i)
        attempt(1, {1, 1, 1});
    EXPECT_EQ(tips, 2);
}

TEST_F(SentenceScreen, PlayAllBarAndTheSharedFlags)
{
    showScreen();
    listen();
    tap(*rowAt(4).text());
    tapFoot();
    ASSERT_TRUE(playAllLoaded()) << "the course recording did not load";
    EXPECT_TRUE(SentenceView::isAllPlaying);
    EXPECT_FALSE(SentenceView::isAllPauseing);
    EXPECT_FALSE(rowAt(4).isSelected()) << "play-all closes the open row";
    EXPECT_EQ(view->selectedIndex(), -1);
    EXPECT_EQ(callNames("PlayAudio").back(), ContentFolder::unitFolder(1, 1, 101) + "/c10101.mp3");
    EXPECT_EQ(view->foot()->label()->text(), "全部暂停");
    EXPECT_TRUE(view->foot()->pauseImage()->visible());
    // The length is known only once the recording has loaded, so it is read after that wait and
    // used below to run the playback to its end.
    const double ms = view->foot()->time();
    EXPECT_GT(ms, 3000);

    tapFoot();
    EXPECT_EQ(view->foot()->status(), Foot::PAUSE);
    EXPECT_FALSE(SentenceView::isAllPlaying);
    // The two flags mirror the bar: playing sets one, paused the other, and when it is stopped
    // both are false.
    EXPECT_TRUE(SentenceView::isAllPauseing);
    EXPECT_EQ(speechCalls().back().name, "PauseAudio");
    EXPECT_EQ(view->foot()->label()->text(), "全部播放");
    tapFoot();
    EXPECT_EQ(view->foot()->status(), Foot::PLAY);
    EXPECT_TRUE(SentenceView::isAllPlaying);
    EXPECT_EQ(speechCalls().back().name, "ResumeAudio");

    // Deactivation pauses the bar without pausing the playback.
    kp::Lifecycle::instance().deactivate();
    EXPECT_EQ(view->foot()->status(), Foot::PAUSE);
    // The last call is still the ResumeAudio from the tap before, which proves that deactivation
    // sent no PauseAudio of its own.
    EXPECT_EQ(speechCalls().back().name, "ResumeAudio");
    kp::Lifecycle::instance().activate();
    // Activation alone does not restart the bar; it takes this tap.
    tapFoot();
    EXPECT_TRUE(SentenceView::isAllPlaying);

    // Taps on the bar are ignored during an attempt.
    SentenceView::isItemRecording = true;
    tapFoot();
    EXPECT_EQ(view->foot()->status(), Foot::PLAY);
    SentenceView::isItemRecording = false;

    // At its end every sentence and the course get a listen, on the log and on the rows.
    advance(int(ms) + 500);
    EXPECT_EQ(view->foot()->status(), Foot::STOP);
    EXPECT_FALSE(SentenceView::isAllPlaying || SentenceView::isAllPauseing);
    EXPECT_EQ(events.back(), "playComplete");
    EXPECT_EQ(rows("SELECT listen FROM sentence_log ORDER BY sentenceId"),
              (kp::Value::array({{{"listen", 1}}, {{"listen", 1}}, {{"listen", 1}}, {{"listen", 1}}, {{"listen", 1}}})));
    EXPECT_EQ(row("SELECT listen FROM course_log")["listen"], 1);
    EXPECT_EQ(row("SELECT listen FROM course_log_day")["listen"], 1);
    tap(*rowAt(0).text());
    EXPECT_EQ(rowAt(0).listenCounter()->text(), "1");
    EXPECT_EQ(view->listens(), (std::vector<int>(5, 0))) << "the screen's counts leave out the play-all";
    // The next attempt sees every sentence with a row.
    attempt(0, {9, 9, 9});
    EXPECT_EQ(row("SELECT progress FROM course_log")["progress"], 100);
}

TEST_F(SentenceScreen, AnEarphoneTapResetsThePlayAllBar)
{
    showScreen();
    tapFoot();
    ASSERT_TRUE(playAllLoaded());
    // The bar is left paused on purpose. A paused bar would resume on the next tap, so the reset
    // by the earphone has to clear that state as well.
    tapFoot(); // paused
    tap(*rowAt(0).text());
    tap(*rowAt(0).earphone());
    ASSERT_TRUE(settle([this] { return rowAt(0).earphone()->isRunning(); }));
    EXPECT_EQ(view->foot()->status(), Foot::STOP);
    EXPECT_FALSE(SentenceView::isAllPlaying || SentenceView::isAllPauseing);
    EXPECT_EQ(view->foot()->label()->text(), "全部播放");
    // The next tap starts play-all from the beginning.
    speechCalls().clear();
    tapFoot();
    ASSERT_TRUE(playAllLoaded());
    EXPECT_EQ(callNames("PlayAudio"), (std::vector<std::string>{ContentFolder::unitFolder(1, 1, 101) + "/c10101.mp3"}));
    // Progress 0 together with a new PlayAudio shows a fresh start and not a resumed playback.
    EXPECT_EQ(view->foot()->progress(), 0);
    EXPECT_TRUE(SentenceView::isAllPlaying);
}

TEST_F(SentenceScreen, ACourseWithoutRecordingStartsNoPlayAll)
{
    exec("SELECT 1");
    const std::string map = ContentFolder::unitFolder(1, 1, 101) + "/map.xml";
    QFile f(QString::fromStdString(map));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The item carries only an id and a name, so the course has nothing for play-all to load. The
    // file must be replaced before the screen is shown and reads it.
    f.write("<data><item id=\"10101\" name=\"Lesson 1\"/></data>");
    f.close();
    showScreen();
    tapFoot();
    advance(1000);
    EXPECT_EQ(view->foot()->status(), Foot::STOP);
    EXPECT_FALSE(SentenceView::isAllPlaying);
    EXPECT_TRUE(callNames("PlayAudio").empty());
}

TEST_F(SentenceScreen, BackGoesToTheScreenItCameFrom)
{
    struct Case {
        std::vector<std::string> before;
        const char* back;
    };
    // The last screen before this one decides where back leads: unitView and homeView return to
    // themselves, while courseView leads to unitView.
    for (const Case& c : {Case{{"unitView"}, "unitView"}, Case{{"homeView"}, "homeView"},
                          Case{{"homeView", "courseView"}, "unitView"}}) {
        // The ids are static and would still hold the screens of the case before, so they are
        // cleared before each history is played in.
        Framework::currentId.reset();
        Framework::previousId.reset();
        for (const auto& id : c.before)
            Framework::showScreen(id);
        Framework::showScreen("sentenceView");
        showScreen();
        // Entering the screen may leave calls in the log. Emptying it lets the checks demand
        // exactly one StopPlayAudio and one EndRecord from leaving.
        speechCalls().clear();
        tap(*view->backButton());
        EXPECT_EQ(nav.shown.back(), c.back);
        // The button is switched off by the first tap, so a quick second one cannot leave the
        // screen twice.
        EXPECT_FALSE(view->backButton()->touchable());
        EXPECT_EQ(callNames("StopPlayAudio").size(), 1u);
        EXPECT_EQ(callNames("EndRecord").size(), 1u);
        view->clean();
        EXPECT_TRUE(view->rows().empty());
        EXPECT_EQ(view->header->title(), "");
    }
}

TEST_F(SentenceScreen, Picture)
{
    recordAllButLast(92);
    // One score below 60 among the 92s puts both a low and a high badge into the picture.
    exec("UPDATE sentence_log SET score = 45 WHERE sentenceId = 1010102");
    // The rows were written by SQL and brought no files with them, so the recording of the
    // sentence opened below is put in place by hand. It holds 32044 zero bytes.
    QFile recording(QString::fromStdString(SentenceController::recordingPath(1, 1, 101, 10101, 1010102)));
    ASSERT_TRUE(recording.open(QIODevice::WriteOnly));
    recording.write(QByteArray(32044, '\0'));
    recording.close();
    showScreen();
    // The word values 9, 6 and 3 average 6, so this sentence scores 60, and its words differ
    // enough to show different colours.
    attempt(4, {9, 6, 3});
    tap(*rowAt(1).text());
    // Gives the movement of the opened row time to finish, so the picture is the same on each run.
    advance(1000);
    const QImage shot = engine->renderToImage();
    const QString dir = support::docsFolder("screens");
    ASSERT_TRUE(shot.save(dir + "/sentenceView.png"));
    // Header in the main colour, the play-all bar at the bottom in it too.
    EXPECT_EQ(shot.pixel(360, 10) & 0xFFFFFF, ColorEnum::MAIN);
    EXPECT_EQ(shot.pixel(700, shot.height() - 10) & 0xFFFFFF, ColorEnum::MAIN);
}

TEST_F(SentenceScreen, LeavingWhileTheCourseRecordingLoadsStartsNothing)
{
    showScreen();
    tapFoot();
    // The test is only meaningful if the load is still under way when the screen is left, so this
    // is asserted first.
    ASSERT_TRUE(view->foot()->isLoading());
    view->back();
    view->clean();
    // The condition can never be met, so this is simply a wait that gives the pending load time to
    // finish. Its result is ignored. The late load must then find the bar stopped and play
    // nothing.
    settle([] { return false; }, 500);
    EXPECT_EQ(view->foot()->status(), Foot::STOP);
    EXPECT_FALSE(SentenceView::isAllPlaying);
    EXPECT_TRUE(callNames("PlayAudio").empty());
}
