/*
 * Runs one sentence's row: opening it, playing the model reading, recording and scoring an
 * attempt, and replaying it. build() makes the parts when the row is first added, and
 * setIsSelected() attaches the buttons and counters while the row is open. Three statuses keep the
 * activities apart: one starts only while the other two are STOP. An attempt runs from
 * startAttempt() through repeated pollResult() calls to endAttempt(), and meanwhile the shared
 * SentenceView::isItemRecording makes the tap handlers ignore taps. Changes go out as
 * SentenceEvents on the message bus.
 */
#include "app/view/element/SentenceItem.h"

#include "app/ane/Speech.h"
#include "app/controller/SentenceController.h"
#include "app/data/ContentFolder.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/event/SentenceEvent.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/CountInfo.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/FileUtil.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/model/Statement.h"
#include "app/util/DataUtil.h"
#include "app/view/SentenceView.h"
#include "app/view/element/RecordCircleButton.h"
#include "app/view/element/ScoreCircle.h"
#include "app/view/element/SentenceReading.h"
#include "app/view/element/SoundCircleButton.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"
#include "platform/media/Sound.h"
#include "platform/runtime/Log.h"

#include <QFileInfo>

namespace {

constexpr double TEXT_X = 30;
constexpr double TEXT_Y = 30;
constexpr double TEXT_WIDTH = 520;
constexpr double MARGIN = 30;
constexpr double BUTTONS_GAP = 40;
// Added to the text's height for the open background: 30 above the text and 40 down to the buttons
// leave 125 for the buttons and the space below them.
constexpr double OPEN_EXTRA = 195;
constexpr double COUNTER_X = 570;
constexpr double COUNTER_SCALE = 0.4;
const QRectF BACKGROUND_GRID(10, 10, 30, 30);

void dispatch(const char* type, kp::Value data = kp::Value())
{
    Messager::getInstance().dispatchEvent(SentenceEvent(type, std::move(data)));
}

bool fileExists(const std::string& path) { return QFileInfo(QString::fromStdString(path)).isFile(); }

std::shared_ptr<kp::Image> namedImage(const char* texture, const char* name)
{
    auto image = TextureUtil::getImage(texture);
    image->setName(name);
    return image;
}

// A counter: a small button of the kind it counts, shown as an icon only, and its number.
std::shared_ptr<CountInfo> counter(kp::DisplayObjectPtr icon, int start)
{
    icon->setTouchable(false);
    auto format = std::make_shared<kp::TextFormat>(
        kp::TextFormat{UiManager::font, double(SizeEnum::MAX), ColorEnum::DARK});
    auto info = std::make_shared<CountInfo>(std::move(icon), format);
    info->update(start);
    info->setScale(COUNTER_SCALE);
    info->setX(COUNTER_X);
    return info;
}

} // namespace

SentenceItem::SentenceItem(kp::Value data) : data_(std::move(data))
{
    addEventListener(kp::Event::ADDED, this, [this](kp::Event& e) {
        // The row's own children raise this event here too, hence the target test; built_ keeps a
        // row that is added again from being built twice.
        if (e.target() == this && !built_)
            build();
    });
}

// The timers' callbacks hold this, so they must not outlive the row, even when dispose() was not
// called.
SentenceItem::~SentenceItem() { cancelTimers(); }

// A missing field, or one that is not text, reads as an empty string.
std::string SentenceItem::field(const char* name) const
{
    if (!data_.is_object() || !data_.contains(name) || !data_[name].is_string())
        return {};
    return data_[name].get<std::string>();
}

// A missing field reads as 0, so a sentence without "recordTimes" counts as not recorded.
int SentenceItem::number(const char* name) const
{
    return data_.is_object() && data_.contains(name) ? DataUtil::toInt(data_[name]) : 0;
}

std::string SentenceItem::wrap(const std::string& content)
{
    return "<span class='font'><span class='black'><span class='font-size-big'>" + content +
           "</span></span></span>";
}

// Uses the Statement's ids at the time of the call, so the path belongs to this row only while the
// Statement still names its course.
std::string SentenceItem::recordingPath() const
{
    const Statement& s = Statement::getInstance();
    return SentenceController::recordingPath(s.curriculumId, s.bookId, s.unitId, s.courseId, number("id"));
}

std::string SentenceItem::modelRecordingPath() const
{
    const Statement& s = Statement::getInstance();
    return ContentFolder::unitFolder(s.curriculumId, s.bookId, s.unitId) + "/" + field("mp3");
}

void SentenceItem::build()
{
    built_ = true;
    closedBg_ = TextureUtil::getScale9Image(AtlasEnum::RECT_GRAY_LIGHT_BORDER, BACKGROUND_GRID);
    openBg_ = TextureUtil::getScale9Image(AtlasEnum::RECT_WHITE_BORDER, BACKGROUND_GRID);
    for (auto* bg : {closedBg_.get(), openBg_.get()}) {
        bg->setWidth(WIDTH);
        bg->setTouchable(false);
    }
    // The open background joins the row only while it is open, so that a closed
    // row measures no taller than it shows.
    addChild(closedBg_);

    text_ = UiUtil::getTextField(wrap(field("display")), TEXT_X, TEXT_Y, TEXT_WIDTH, {}, "", 0, 12, false, false, true,
                                 Framework::style);
    // Text renderers take no touches of their own; the sentence is tapped to open the row.
    text_->field().setTouchable(true);
    text_->addEventListener(kp::Event::TOUCH, this, [this](kp::Event& e) { onTextTap(e); });
    addChild(text_);

    badge_ = std::make_shared<ScoreCircle>(
        BADGE_R, kp::TextFormat{UiManager::font, double(SizeEnum::NORMAL), ColorEnum::WHITE, false, false, "center"});
    badge_->setPosition(555, 20);
    badge_->setTouchable(false);
    addChild(badge_);
    // A sentence without attempts keeps an empty badge; otherwise the last score appears at once,
    // with neither sound nor growing.
    if (number("recordTimes") > 0)
        badge_->show(number("score"), false, false);

    // The text must be laid out before this, as everything below hangs on its height: with a text
    // 60 high the buttons sit at 130, the closed background is 120 high and the open one 255.
    const double textH = text_->height();
    const double buttonsY = TEXT_Y + textH + BUTTONS_GAP;
    earphone_ = std::make_shared<SoundCircleButton>(BUTTON_R, TextureUtil::getImage(AtlasEnum::ICON_EARPHONE));
    earphone_->setPosition(105, buttonsY);
    earphone_->addEventListener(kp::Event::TOUCH, this, [this](kp::Event& e) { onEarphoneTap(e); });
    earphone_->addEventListener(SoundCircleButton::STOP, this, [this](kp::Event&) {
        // A ring that runs out finds the status still set and counts as a full listen; one stopped
        // by setIsSelected() finds STOP and is ignored.
        if (earphoneStatus_ == STOP)
            return;
        // Reset before the event goes out, so its listeners find the row idle.
        earphoneStatus_ = STOP;
        if (selected_)
            listenCount_->update(1);
        dispatch(SentenceEvent::ORIGINAL_COMPLETE);
    });
    record_ = std::make_shared<RecordCircleButton>(BUTTON_R);
    record_->setPosition(230, buttonsY);
    record_->addEventListener(kp::Event::TOUCH, this, [this](kp::Event& e) { onRecordTap(e); });
    replay_ = std::make_shared<SoundCircleButton>(
        BUTTON_R, namedImage(AtlasEnum::ICON_PLAY, SoundCircleButton::PLAY_ICON_NAME));
    replay_->setPosition(355, buttonsY);
    replay_->setVisible(fileExists(recordingPath()));
    replay_->addEventListener(kp::Event::TOUCH, this, [this](kp::Event& e) { onReplayTap(e); });
    replay_->addEventListener(SoundCircleButton::STOP, this, [this](kp::Event&) { replayStatus_ = STOP; });

    listenCount_ = counter(std::make_shared<SoundCircleButton>(BUTTON_R, TextureUtil::getImage(AtlasEnum::ICON_EARPHONE)),
                           number("listenTimes"));
    listenCount_->setY(buttonsY);
    recordCount_ = counter(std::make_shared<RecordCircleButton>(BUTTON_R), number("recordTimes"));
    recordCount_->setY(buttonsY + BUTTONS_GAP);

    contentHeight_ = MARGIN + textH + MARGIN;
    btnHeight_ = earphone_->height() + MARGIN;
    closedBg_->setHeight(contentHeight_);
    openBg_->setHeight(textH + OPEN_EXTRA);
    // Closed from the start: the row draws as one flattened group.
    flatten();
}

// Opens or closes the row and also serves as a reset: even with an unchanged value it ends playing
// and timers and puts the buttons back to idle.
void SentenceItem::setIsSelected(bool value)
{
    // There are no parts to attach or reset yet, so just the flag is kept.
    if (!built_) {
        selected_ = value;
        return;
    }
    const kp::DisplayObjectPtr parts[] = {earphone_, record_, replay_, listenCount_, recordCount_};
    for (const auto& part : parts) {
        // Going by the parent means that a repeated call neither adds a part twice nor removes one
        // that is not there.
        const bool here = part->parent() == this;
        if (value && !here)
            addChild(part);
        else if (!value && here)
            removeChild(part.get());
    }
    if (value != selected_) {
        selected_ = value;
        if (value) {
            // A flattened group draws as it was when flattened, so an open row, whose rings and
            // texts change, has to be unflattened.
            unflatten();
            addChildAt(openBg_, 0);
            closedBg_->setVisible(false);
            // Set before the event, so that its listeners already read this sentence's id from the
            // Statement.
            Statement::getInstance().sentenceId = number("id");
            dispatch(SentenceEvent::SENTENCE_ITEM_SELECTED, index);
        } else {
            closedBg_->setVisible(true);
            removeChild(openBg_.get());
        }
    }
    // Statuses first: a listen cut short here is not counted when its ring stops.
    earphoneStatus_ = recordStatus_ = replayStatus_ = STOP;
    sound_.reset();
    earphone_->stop();
    record_->stop();
    replay_->stop();
    cancelTimers();
    // setContent() can have changed the text's height since build(), so the open background is
    // measured anew; the closed one keeps the height build() found.
    openBg_->setHeight(text_->height() + OPEN_EXTRA);
    closedBg_->setHeight(contentHeight_);
    // Comes last, because changes made after flattening would not show.
    if (!selected_)
        flatten();
}

void SentenceItem::updateListen(int value)
{
    if (listenCount_)
        listenCount_->update(value);
}

// Reached from taps, so the parts exist. The file is looked up again at each call, so the replay
// button follows what is on the device now.
void SentenceItem::reshowScore()
{
    if (number("recordTimes") > 0)
        badge_->show(number("score"), false, true);
    replay_->setVisible(fileExists(recordingPath()));
}

void SentenceItem::onTextTap(kp::Event& e)
{
    // The recording flag is shared by all rows: while one records, a tap on any other is ignored
    // as well.
    if (!TouchUtil::isClick(e) || SentenceView::isItemRecording)
        return;
    reshowScore();
    // A tap on an open row just refreshes its score and does not close it.
    if (!selected_)
        setIsSelected(true);
}

void SentenceItem::onEarphoneTap(kp::Event& e)
{
    if (!TouchUtil::isClick(e) || SentenceView::isItemRecording)
        return;
    reshowScore();
    // Goes out for a tap that pauses or resumes as well, not just for one that starts the reading.
    dispatch(SentenceEvent::ORIGINAL_PLAY, index);
    if (recordStatus_ != STOP || replayStatus_ != STOP)
        return;
    // From here the tap moves the status on: STOP loads and plays, PLAY pauses, PAUSE resumes.
    if (earphoneStatus_ == STOP) {
        // Set before the sound has loaded: this blocks recording and replay meanwhile, and the
        // callbacks can tell from it whether the row was reset in between.
        earphoneStatus_ = PLAY;
        const std::string path = modelRecordingPath();
        // Loaded for its length, which sets the ring's time; the playing itself is done by Speech
        // from the path.
        sound_ = std::make_unique<kp::Sound>();
        sound_->load(
            path,
            [this, path](double ms) {
                sound_.reset();
                if (earphoneStatus_ != PLAY)
                    return;
                SentenceView::isAllPlaying = false;
                earphone_->play(ms);
                Speech::PlayAudio(path);
            },
            [this](const std::string& why) {
                sound_.reset();
                kp::Log::line(why);
                // Nothing to listen to: the button goes back to idle.
                if (earphoneStatus_ == PLAY)
                    earphoneStatus_ = STOP;
            });
    } else if (sound_) {
        // Still loading: a second tap waits for the sound.
    } else if (earphoneStatus_ == PLAY) {
        earphoneStatus_ = PAUSE;
        Speech::PauseAudio();
        earphone_->pause();
    } else if (earphoneStatus_ == PAUSE) {
        earphoneStatus_ = PLAY;
        Speech::ResumeAudio();
        earphone_->resume();
    }
}

void SentenceItem::onReplayTap(kp::Event& e)
{
    if (!TouchUtil::isClick(e) || SentenceView::isItemRecording)
        return;
    if (earphoneStatus_ != STOP || recordStatus_ != STOP)
        return;
    // The same cycle as the earphone's, but without a loading stage, as the length follows from
    // the file's size: 64000 bytes give 64000 / 16000 * 1000 / 2 = 2000 ms.
    if (replayStatus_ == STOP) {
        const std::string path = recordingPath();
        double ms = 0;
        try {
            // 16 kHz, 16-bit mono: 32 bytes a millisecond, the header counted in.
            ms = double(FileUtil::getByteArray(path).size()) / 16000 * 1000 / 2;
        } catch (const std::exception& ex) {
            kp::Log::line(ex.what());
            return;
        }
        // Set after the file was read: if reading throws, the status is still STOP and the next
        // tap tries again.
        replayStatus_ = PLAY;
        replay_->play(ms);
        Speech::PlayAudio(path);
        SentenceView::isAllPlaying = false;
    } else if (replayStatus_ == PLAY) {
        replayStatus_ = PAUSE;
        replay_->pause();
        Speech::PauseAudio();
    } else if (replayStatus_ == PAUSE) {
        replayStatus_ = PLAY;
        replay_->resume();
        Speech::ResumeAudio();
    }
}

void SentenceItem::onRecordTap(kp::Event& e)
{
    if (!TouchUtil::isClick(e) || SentenceView::isItemRecording)
        return;
    if (earphoneStatus_ != STOP || replayStatus_ != STOP)
        return;
    // An attempt cannot be stopped by hand.
    record_->setTouchable(false);
    if (recordStatus_ == STOP)
        startAttempt();
}

void SentenceItem::startAttempt()
{
    SentenceView::isItemRecording = true;
    SentenceView::isAllPlaying = false;
    recordStatus_ = RECORD;
    // Puts the plain sentence back in place of the last attempt's colouring.
    setContent(field("display"));
    const std::string record = field("record");
    const std::string request = SentenceReading::request(record);
    const int limit = SentenceReading::timeLimit(record);
    auto& scheduler = kp::Scheduler::instance();
    // The ring, started below, fills over this same limit. Polling begins at once as well, because
    // the recording can end or fail before the limit is reached.
    timeLimit_ = scheduler.setTimeout(limit, [this] { timeLimitPassed(); });
    poll_ = scheduler.setInterval(POLL_MS, [this] { pollResult(); });
    record_->record(limit);
    Speech::StartRecord(request);
}

void SentenceItem::timeLimitPassed()
{
    // The timeout has fired, so its id is dropped, or the later steps would clear a timer that is
    // gone. The attempt itself goes on: poll_ keeps asking until a result is in.
    timeLimit_ = 0;
    Speech::EndRecord();
    dispatch(SentenceEvent::RECORD_COMPLETE);
}

// Sorts the answer by the markers in it. No answer or an empty one means waiting for the next
// poll; failure and end of recording are tested before the text is read as a score.
void SentenceItem::pollResult()
{
    const std::optional<std::string> result = Speech::GetResult();
    if (!result || result->empty())
        return;
    if (result->find(SentenceReading::AUDIO_FAILURE) != std::string::npos) {
        endAttempt(0, std::nullopt);
        return;
    }
    if (result->find(SentenceReading::AUDIO_RECORD_END) != std::string::npos) {
        // The recording ended before its limit, so the timeout must not call EndRecord() any more.
        if (timeLimit_) {
            kp::Scheduler::instance().clear(timeLimit_);
            timeLimit_ = 0;
        }
        // The same answer repeats until the result is ready: the animation runs on.
        if (recordStatus_ != PARSE) {
            recordStatus_ = PARSE;
            record_->parse();
        }
        return;
    }
    // An answer that cannot be scored ends like a failure: score 0 and the sentence left
    // uncoloured.
    if (SentenceReading::isScored(*result))
        endAttempt(SentenceReading::score(*result), SentenceReading::colour(field("record"), *result));
    else
        endAttempt(0, std::nullopt);
}

void SentenceItem::endAttempt(int score, const std::optional<std::string>& colouring)
{
    // The flag and the status change first, so listeners of the events below no longer find the
    // row recording.
    SentenceView::isItemRecording = false;
    recordStatus_ = STOP;
    recordCount_->update(1);
    if (timeLimit_) {
        kp::Scheduler::instance().clear(timeLimit_);
        timeLimit_ = 0;
    }
    // An attempt that ran to its time limit has sent this event already, so listeners can get it
    // twice for one attempt.
    dispatch(SentenceEvent::RECORD_COMPLETE);
    if (colouring)
        setContent(*colouring);
    // Kept in the row's data, where reshowScore() reads the score from.
    data_["score"] = score;
    badge_->show(score, true);
    // Polling has to stop here, or the next answer would end the same attempt again and count it
    // twice.
    if (poll_) {
        kp::Scheduler::instance().clear(poll_);
        poll_ = 0;
    }
    record_->stop();
    // Undoes the switch-off in onRecordTap(); without it the row would take no second attempt.
    record_->setTouchable(true);
    replay_->setVisible(true);
    // Sent last, when badge, buttons and timers have already settled.
    dispatch(SentenceEvent::PARSE_COMPLETE, score);
}

// Does nothing while there is no text, that is before build() and after dispose().
void SentenceItem::setContent(const std::string& content)
{
    if (text_)
        text_->setText(wrap(content));
}

void SentenceItem::cancelTimers()
{
    auto& scheduler = kp::Scheduler::instance();
    if (timeLimit_)
        scheduler.clear(timeLimit_);
    if (poll_)
        scheduler.clear(poll_);
    // An id of 0 means no timer, so a second call, such as the destructor's after dispose(),
    // clears nothing again.
    timeLimit_ = poll_ = 0;
}

void SentenceItem::dispose()
{
    // A result that comes after this is dropped.
    cancelTimers();
    sound_.reset();
    if (text_)
        text_->removeEventListeners(this);
    // The buttons and counters of a closed row have no parent, so they are disposed of here one by
    // one and not left to the base class. The null test covers a row that was never built.
    for (auto* part : {static_cast<kp::DisplayObject*>(earphone_.get()), static_cast<kp::DisplayObject*>(record_.get()),
                       static_cast<kp::DisplayObject*>(replay_.get()), static_cast<kp::DisplayObject*>(listenCount_.get()),
                       static_cast<kp::DisplayObject*>(recordCount_.get()), static_cast<kp::DisplayObject*>(badge_.get()),
                       static_cast<kp::DisplayObject*>(closedBg_.get()), static_cast<kp::DisplayObject*>(openBg_.get())})
        if (part) {
            part->removeFromParent();
            part->dispose();
        }
    earphone_.reset();
    record_.reset();
    replay_.reset();
    listenCount_.reset();
    recordCount_.reset();
    badge_.reset();
    closedBg_.reset();
    openBg_.reset();
    text_.reset();
    kp::Sprite::dispose();
}
