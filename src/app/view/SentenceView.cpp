/*
 * Runs the practice screen by joining the model's sentences, the rows, the play-all bar and the
 * controller's log writes. The constructor builds the fixed controls and subscribes to the events;
 * update() then makes rows and counts for the course named in Statement, and clean() takes the
 * rows, timer and deactivation hook away again. Row events move selected_, the index of the open
 * row, which also indexes listens_ and records_, so the three vectors must keep the same length
 * and order. Finished listens, recordings and play-all runs come back as events whose handlers
 * write the logs.
 */
#include "app/view/SentenceView.h"

#include "app/ane/Speech.h"
#include "app/controller/SentenceController.h"
#include "app/data/SentenceLogData.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/AudioEvent.h"
#include "app/event/SentenceEvent.h"
#include "app/manager/DataManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/SentenceModel.h"
#include "app/model/Statement.h"
#include "app/model/vo/SentenceVo.h"
#include "app/util/DataUtil.h"
#include "app/view/element/Foot.h"
#include "app/view/element/SentenceItem.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Header.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/runtime/Lifecycle.h"

#include <cmath>

// One set for the process, not one per view, so update() resets all three; otherwise a state left
// by an earlier course would carry over.
bool SentenceView::isItemRecording = false;
bool SentenceView::isAllPlaying = false;
bool SentenceView::isAllPauseing = false;

namespace {

constexpr double SUB_HEADER_PADDING = 20;
constexpr double UNIT_GAP = 4;

// Height in layout units rather than device pixels: 1920 pixels at scale 1.5 give 1280. A scale
// still at zero falls back to the base height, which avoids a division by zero.
double screenHeight() { return Framework::scale > 0 ? Framework::enabledHeight / Framework::scale : Framework::baseHeight; }

std::string text(const std::optional<std::string>& value) { return value.value_or(""); }

} // namespace

// The bounds are exclusive and tested in rising order, so 59 is "Try again", 60 is "Not bad", 90
// is "Very good", and 100 or more drops through to "Excellent".
SentenceView::Level SentenceView::levelOf(int score)
{
    if (score < 60)
        return {"Try again", ColorEnum::RED};
    if (score < 80)
        return {"Not bad", ColorEnum::ORANGE};
    if (score < 90)
        return {"Good", ColorEnum::GREEN};
    if (score < 100)
        return {"Very good", ColorEnum::GREEN};
    return {"Excellent", ColorEnum::GREEN};
}

SentenceView::SentenceView(std::shared_ptr<SentenceModel> model, std::shared_ptr<SentenceController> controller)
    : ViewBase(model, controller), sentenceModel_(std::move(model)), sentenceController_(std::move(controller))
{
    backBtn_ = std::make_shared<kp::Button>();
    backBtn_->setDefaultSkin(TextureUtil::getImage(AtlasEnum::BACK));
    setHeader("", ColorEnum::MAIN, kp::TextFormat{UiManager::font, double(SizeEnum::NORMAL), ColorEnum::WHITE},
              backBtn_, nullptr, [this] { back(); });

    setSubHeader("", ColorEnum::SUB);
    courseTitle_ = std::make_shared<kp::TextRenderer>();
    courseTitle_->setTextFormat({UiManager::font, double(SizeEnum::NORMAL), ColorEnum::BLACK});
    courseTitle_->setTouchable(false);
    addChild(courseTitle_);
    scoreLabel_ = std::make_shared<kp::Button>();
    scoreLabel_->setTouchable(false);
    scoreLabel_->setVisible(false);
    addChild(scoreLabel_);
    fen_ = std::make_shared<kp::TextRenderer>();
    fen_->setTextFormat({UiManager::font, double(SizeEnum::NORMAL), ColorEnum::BLACK});
    fen_->setText("分");
    fen_->setTouchable(false);
    fen_->setVisible(false);
    addChild(fen_);

    // The list gets what header, sub-header and bar leave over. It meets the bar exactly only
    // while LIST_Y equals the first two heights together, so a change to either height needs a
    // change to LIST_Y.
    const double height = screenHeight();
    list_ = std::make_shared<kp::ScrollContainer>();
    list_->setY(LIST_Y);
    list_->setSize(Framework::baseWidth, height - HEADER_HEIGHT - SUB_HEADER_HEIGHT - Foot::HEIGHT);
    list_->setVerticalScrollBarThumb(TextureUtil::getImage(AtlasEnum::SCROLLBAR));
    list_->setClipContent(true);
    // Pupil and course are stored with the position because update() restores it only if both
    // still match. The position is floored to a whole number, 312.7 becoming 312; a negative one
    // stays negative and makes update() start at the top.
    list_->addEventListener(kp::ControlEvents::END_INTERACTION, this, [this](kp::Event&) {
        Statement& s = Statement::getInstance();
        s.studentLoginId = s.studentId;
        s.courseViewId = s.courseId;
        s.sentencePosition = static_cast<int>(std::floor(list_->verticalScrollPosition()));
    });
    addChild(list_);

    foot_ = std::make_shared<Foot>();
    foot_->setY(height - Foot::HEIGHT);
    // The open row's index is kept before selected_ is cleared, since the layout still needs it.
    // The row must be deselected before showTestList() runs, because that leaves a gap beneath a
    // row that is still selected.
    foot_->addEventListener(Foot::PLAY, this, [this](kp::Event&) {
        const int open = selected_;
        if (open > -1 && open < static_cast<int>(rows_.size()))
            rows_[open]->setIsSelected(false);
        selected_ = -1;
        isAllPlaying = true;
        isAllPauseing = false;
        showTestList(open > -1 ? open : 0);
    });
    // Pause and resume swap the two play-all flags and stop clears both, so these handlers do not
    // leave both true at once.
    foot_->addEventListener(Foot::PAUSE, this, [](kp::Event&) {
        isAllPlaying = false;
        isAllPauseing = true;
    });
    foot_->addEventListener(Foot::RESUME, this, [](kp::Event&) {
        isAllPlaying = true;
        isAllPauseing = false;
    });
    foot_->addEventListener(Foot::STOP, this, [](kp::Event&) { isAllPlaying = isAllPauseing = false; });
    addChild(foot_);

    // clean() leaves these subscriptions in place, so an event can arrive when there are no rows.
    // That is why the handlers that use selected_ compare it with rows_.size() and not just with
    // -1.
    messager->addEventListener(SentenceEvent::SENTENCE_ITEM_SELECTED, this, [this](AppEvent& e) { onItemSelected(e); });
    messager->addEventListener(SentenceEvent::ORIGINAL_PLAY, this, [this](AppEvent& e) { onOriginalPlay(e); });
    messager->addEventListener(SentenceEvent::ORIGINAL_COMPLETE, this, [this](AppEvent& e) { onOriginalComplete(e); });
    messager->addEventListener(SentenceEvent::PARSE_COMPLETE, this, [this](AppEvent& e) { onParseComplete(e); });
    messager->addEventListener(SentenceEvent::RECORD_COMPLETE, this, [](AppEvent&) {});
    messager->addEventListener(AudioEvent::PLAY_COMPLETE, this, [this](AppEvent& e) { onPlayComplete(e); });
}

// The timer and the deactivation hook both capture this, so one left behind would run on a
// destroyed view. clean() zeroes the ids, which keeps them from being released twice.
SentenceView::~SentenceView()
{
    if (showTimer_)
        kp::Scheduler::instance().clear(showTimer_);
    if (deactivateId_)
        kp::Lifecycle::instance().remove(deactivateId_);
}

// Can run again without a clean() in between: old rows are removed, the counts are refilled and a
// pending show timer is replaced. The low-score streak is left as it was.
void SentenceView::update(const kp::Value&)
{
    Statement& s = Statement::getInstance();
    header->setTitle(text(s.unitName));
    courseTitle_->setText(text(s.courseName));
    courseTitle_->setPosition(SUB_HEADER_PADDING, HEADER_HEIGHT + (SUB_HEADER_HEIGHT - courseTitle_->height()) / 2);

    isItemRecording = isAllPlaying = isAllPauseing = false;
    selected_ = -1;
    UiManager::hideMenu();

    // Comes before listCollection is read below, so that the rows are built from what this call
    // leaves in the model.
    sentenceController_->setListCollection();

    removeRows();
    // Stays hidden until the timer below fires, so the rows are laid out and the scroll position
    // is set out of sight.
    list_->setVisible(false);
    const kp::Value& collection = sentenceModel_->sentenceVo().listCollection;
    listens_.clear();
    records_.clear();
    for (const kp::Value& record : collection) {
        auto row = std::make_shared<SentenceItem>(record);
        // Taken before the push, so the first row gets 0 and the index matches the row's place in
        // rows_, listens_ and records_.
        row->index = static_cast<int>(rows_.size());
        list_->addChild(row);
        rows_.push_back(row);
        listens_.push_back(DataUtil::toInt(record.value("listenTimes", kp::Value())));
        records_.push_back(DataUtil::toInt(record.value("recordTimes", kp::Value())));
    }
    showTestList();

    if (sentenceController_->isFinished(static_cast<int>(rows_.size()))) {
        courseScore_ = sentenceController_->getCourseScore();
        showCourseScore();
    } else {
        courseScore_ = 0;
        hideCourseScore();
    }

    if (showTimer_)
        kp::Scheduler::instance().clear(showTimer_);
    // The callback zeroes the id first, so later code does not try to clear a timer that has
    // already fired.
    showTimer_ = kp::Scheduler::instance().setTimeout(LIST_SHOW_DELAY_MS, [this] {
        showTimer_ = 0;
        list_->setVisible(true);
    });
    // Undoes the lock that back() puts on the button when the screen is left.
    backBtn_->setTouchable(true);

    // The same course for the same pupil comes back where it was left; any other starts at the top.
    if (s.courseViewId == s.courseId && s.studentLoginId == s.studentId && s.sentencePosition >= 0)
        list_->setVerticalScrollPosition(s.sentencePosition);
    else
        list_->setVerticalScrollPosition(0);

    // A non-zero id means the hook is already registered, so repeated updates add no second one.
    // Play-all is paused when the app is deactivated, but a bar that is idle or already paused is
    // left alone.
    if (!deactivateId_)
        deactivateId_ = kp::Lifecycle::instance().onDeactivate([this] {
            if (isAllPlaying)
                foot_->pause();
        });
}

// selected_ and the count vectors keep their values until the next update(). With rows_ empty, the
// range checks in the handlers make a leftover selected_ harmless.
void SentenceView::clean()
{
    header->setTitle("");
    courseTitle_->setText("");
    hideCourseScore();
    scoreLabel_->setLabel("");
    removeRows();
    list_->setBottomMargin(0);
    foot_->stop();
    if (showTimer_) {
        kp::Scheduler::instance().clear(showTimer_);
        showTimer_ = 0;
    }
    if (deactivateId_) {
        kp::Lifecycle::instance().remove(deactivateId_);
        deactivateId_ = 0;
    }
}

// Rows leave the display tree before they are disposed, and the view's own references go last. The
// count vectors are not touched here; update() clears them itself.
void SentenceView::removeRows()
{
    for (const auto& row : rows_) {
        row->removeFromParent();
        row->dispose();
    }
    rows_.clear();
}

// The button is locked first so that a second tap cannot ask for another screen change, and sound
// and recording are ended before the screen goes. The way back is the report if the pupil came
// from there, and the unit list otherwise, also when no previous screen is known.
void SentenceView::back()
{
    backBtn_->setTouchable(false);
    Speech::StopPlayAudio();
    Speech::EndRecord();
    Framework::showScreen(Framework::previousId == std::optional<std::string>(ViewEnum::REPORT_VIEW)
                              ? ViewEnum::REPORT_VIEW
                              : ViewEnum::UNIT_VIEW);
}

// Stacks all rows as if closed, then pushes those below the given row down if it is selected. With
// three rows 100 high they start at 0, 98 and 196; if the middle one is open with buttons 60 high,
// room is 80 and the last row moves to 276.
void SentenceView::showTestList(int index)
{
    if (rows_.empty()) {
        list_->setBottomMargin(0);
        return;
    }
    // An index out of range, including the default -1, lays out around the first row. The original
    // index is still needed below to tell a plain layout from a call for a particular row.
    const int given = index >= 0 && index < static_cast<int>(rows_.size()) ? index : 0;
    double y = 0;
    for (const auto& row : rows_) {
        // Neighbouring rows overlap by 2 units.
        row->setY(y);
        y += row->contentHeight() - 2;
    }
    const SentenceItem& row = *rows_[given];
    const double room = row.btnHeight() + OPEN_GAP;
    if (row.isSelected())
        for (std::size_t i = given + 1; i < rows_.size(); ++i)
            rows_[i]->setY(rows_[i]->y() + room);
    // The last row has none below it to push down, so the list scrolls by the same room to bring
    // its buttons into view. The default -1 skips this, so the layout in update() does not scroll.
    if (index >= 0 && given == static_cast<int>(rows_.size()) - 1)
        list_->scrollToPosition(list_->verticalScrollPosition() + room, SCROLL_SECONDS);
    // Set whether or not a row is open, so the list can be scrolled far enough to reach buttons
    // under the last row.
    list_->setBottomMargin(room);
}

// A score of 85 shows as "Good" in icon mode, otherwise as "85" with the unit after it, in the
// same level colour. placeScore() must come last, as it measures the new label and checks whether
// the unit is visible.
void SentenceView::showCourseScore()
{
    const bool icons = DataManager::getIsShowIcon();
    const Level level = levelOf(courseScore_);
    scoreLabel_->setLabelTextFormat({UiManager::font, double(SizeEnum::BIG), level.color, !icons});
    scoreLabel_->setLabel(icons ? level.word : std::to_string(courseScore_));
    scoreLabel_->setVisible(true);
    fen_->setVisible(!icons);
    placeScore();
}

void SentenceView::hideCourseScore()
{
    scoreLabel_->setVisible(false);
    fen_->setVisible(false);
}

// Works from the right edge to the left. With a base width of 640, a unit 30 wide and a label 50
// wide, the unit goes to 590 and the label to 536. validate() comes first so that the width read
// below belongs to the text just set.
void SentenceView::placeScore()
{
    scoreLabel_->validate();
    double right = Framework::baseWidth - SUB_HEADER_PADDING;
    if (fen_->visible()) {
        right -= fen_->width();
        fen_->setPosition(right, HEADER_HEIGHT + (SUB_HEADER_HEIGHT - fen_->height()) / 2);
        right -= UNIT_GAP;
    }
    scoreLabel_->setPosition(right - scoreLabel_->width(),
                             HEADER_HEIGHT + (SUB_HEADER_HEIGHT - scoreLabel_->height()) / 2);
}

// Closes the row that was open, unless the event names the same one. The new row is not selected
// here; the layout just reads the state it already has.
void SentenceView::onItemSelected(AppEvent& e)
{
    const int index = DataUtil::toInt(e.data);
    if (selected_ > -1 && selected_ != index && selected_ < static_cast<int>(rows_.size()))
        rows_[selected_]->setIsSelected(false);
    selected_ = index;
    showTestList(index);
}

void SentenceView::onOriginalPlay(AppEvent&)
{
    // The row's sound replaces the course's: the bar looks idle and starts afresh.
    foot_->pause();
    // Cleared after pause() because the Foot::PAUSE handler sets isAllPauseing; in the other
    // order, an event sent from pause() would leave play-all marked as paused.
    isAllPlaying = isAllPauseing = false;
    foot_->setStatus(Foot::STOP);
}

// Counts one finished listen of the open row. The count is raised before the logs are written
// because the course logs take the whole vector: {2, 0, 1} with row 1 open is passed as {2, 1, 1},
// while the sentence log gets just the 1.
void SentenceView::onOriginalComplete(AppEvent&)
{
    if (selected_ < 0 || selected_ >= static_cast<int>(rows_.size()))
        return;
    ++listens_[selected_];
    const Statement& s = Statement::getInstance();
    const int sentenceId = DataUtil::toInt(rows_[selected_]->data().value("id", kp::Value()));
    SentenceController& c = *sentenceController_;
    c.updateStudentStatement();
    c.updateSentenceLog(s.courseId, sentenceId, 1);
    c.updateCourseLog(s.curriculumId, s.bookId, s.unitId, s.courseId, listens_);
    c.updateCourseLogDay(s.curriculumId, s.bookId, s.unitId, s.courseId, text(s.courseName), text(s.coursePage),
                         listens_);
}

void SentenceView::onParseComplete(AppEvent& e)
{
    if (selected_ < 0 || selected_ >= static_cast<int>(rows_.size()))
        return;
    const int score = DataUtil::toInt(e.data);
    const Statement& s = Statement::getInstance();
    const int sentenceId = DataUtil::toInt(rows_[selected_]->data().value("id", kp::Value()));
    SentenceController& c = *sentenceController_;
    c.saveAudio(s.curriculumId, s.bookId, s.unitId, s.courseId, sentenceId);

    // The streak belongs to one row position, so a recording on another row starts it again from
    // zero.
    if (selected_ != lowPosition_) {
        lowPosition_ = selected_;
        lowCount_ = 0;
    }
    // While the tip is switched off or the microphone flag is set, the streak is neither raised
    // nor reset. Otherwise 55, 40, 58 brings up the tip and restarts the count, while a 60 in
    // between sets it back to zero.
    if (UiManager::isShowLowTipPop && !UiManager::isShowMicrophonePop) {
        lowCount_ = score < LOW_SCORE ? lowCount_ + 1 : 0;
        if (lowCount_ >= LOW_SCORES_FOR_TIP) {
            lowCount_ = 0;
            PopupManager::showLowTipPopup();
        }
    }

    ++records_[selected_];
    c.updateStudentStatement();
    c.updateSentenceLog(s.courseId, sentenceId, -1, 1, score);
    c.updateCourseLogProgress(s.curriculumId, s.bookId, s.unitId, s.courseId);

    // Read after updateSentenceLog() so that the score just earned can be part of the average.
    // Sentences without a recording are left out: 80 and 75 recorded out of three give 155 / 2 =
    // 77, rounded down. If no recorded entry is found, the new score stands in, which also avoids
    // dividing by zero.
    const kp::Value logs = SentenceLogData().getSentenceLogList(s.courseId);
    long long sum = 0;
    int recorded = 0;
    if (logs.is_array())
        for (const kp::Value& log : logs)
            if (DataUtil::toInt(log.value("record", kp::Value())) > 0) {
                sum += DataUtil::toInt(log.value("score", kp::Value()));
                ++recorded;
            }
    const int courseScore = recorded > 0 ? static_cast<int>(sum / recorded) : score;

    // Until the course is finished the average is neither stored nor shown. Afterwards each
    // further recording refreshes the score in the logs and on screen. The std::nullopt arguments
    // stand where a finished listen passes listens_.
    if (c.isFinished(static_cast<int>(rows_.size()))) {
        courseScore_ = courseScore;
        c.updateCourseLog(s.curriculumId, s.bookId, s.unitId, s.courseId, std::nullopt, records_, courseScore_);
        c.updateCourseLogDay(s.curriculumId, s.bookId, s.unitId, s.courseId, text(s.courseName), text(s.coursePage),
                             std::nullopt, records_, courseScore_);
        c.updateUnitLog(s.curriculumId, s.bookId, s.unitId, records_);
        c.updateCourseLogScore(s.courseId, courseScore_);
        c.updateCourseLogDayScore(s.courseId, courseScore_);
        showCourseScore();
    }
}

// A completed play-all counts as one listen for each sentence in the model's list, whichever row
// is open. The course logs get a single {1} rather than a count per sentence: twelve sentences
// make twelve sentence-log calls but one call to each course log.
void SentenceView::onPlayComplete(AppEvent&)
{
    const Statement& s = Statement::getInstance();
    SentenceController& c = *sentenceController_;
    c.updateStudentStatement();
    const kp::Value sentences = sentenceModel_->sentenceData.getList(s.curriculumId, s.bookId, s.unitId, s.courseId);
    if (sentences.is_array())
        for (const kp::Value& sentence : sentences)
            c.updateSentenceLog(s.courseId, DataUtil::toInt(sentence.value("id", kp::Value())), 1);
    c.updatePlayAllCourseLog(s.curriculumId, s.bookId, s.unitId, s.courseId, std::vector<int>{1});
    c.updatePlayAllCourseLogDay(s.curriculumId, s.bookId, s.unitId, s.courseId, text(s.courseName),
                                text(s.coursePage), std::vector<int>{1});
    for (const auto& row : rows_)
        row->updateListen(1);
}
