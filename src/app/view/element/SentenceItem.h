#pragma once
// One row of the sentence practice screen. Closed it shows the sentence and,
// once recorded, its score badge; open it adds the earphone (listen to the
// model recording), record (read aloud, recognised and scored by the speech
// extension) and replay (hear the last saved recording) buttons with a listen
// and a recording counter. Steps go out on the bus as SentenceEvent:
// "sentenceItemSelected" (index), "originalPlay" (index), "originalComplete",
// "recordComplete" and "parseComplete" (score).
//
//   auto row = std::make_shared<SentenceItem>(record);  // a row record of the screen's model
//   row->index = 3;
//   list->addChild(row);        // parts are built when first added
//   row->setIsSelected(true);   // opens it
#include "platform/display/Sprite.h"
#include "platform/runtime/Scheduler.h"
#include "platform/runtime/Value.h"

#include <memory>
#include <optional>
#include <string>

class CountInfo;
class RecordCircleButton;
class ScoreCircle;
class SoundCircleButton;
namespace kp {
class Event;
class Scale9Image;
class Sound;
class TextRenderer;
}

class SentenceItem : public kp::Sprite {
public:
    static constexpr int STOP = 0;
    static constexpr int PLAY = 1;
    static constexpr int PAUSE = 2;
    static constexpr int RECORD = 3;
    static constexpr int PARSE = 4;
    static constexpr int POLL_MS = 500;
    static constexpr double WIDTH = 640;
    static constexpr double BUTTON_R = 40;
    static constexpr double BADGE_R = 32.5;

    explicit SentenceItem(kp::Value data);
    ~SentenceItem() override;

    int index = 0;
    bool isSelected() const { return selected_; }
    void setIsSelected(bool value);
    double contentHeight() const { return contentHeight_; }
    double btnHeight() const { return btnHeight_; }

    void updateListen(int value);
    void dispose() override;

    const kp::Value& data() const { return data_; }
    int earphoneStatus() const { return earphoneStatus_; }
    int recordStatus() const { return recordStatus_; }
    int replayStatus() const { return replayStatus_; }
    bool isBuilt() const { return built_; }
    bool hasTimeLimit() const { return timeLimit_ != 0; }
    bool isPolling() const { return poll_ != 0; }

    // The parts (null before the row is built and after dispose).
    kp::TextRenderer* text() const { return text_.get(); }
    ScoreCircle* badge() const { return badge_.get(); }
    SoundCircleButton* earphone() const { return earphone_.get(); }
    RecordCircleButton* recordButton() const { return record_.get(); }
    SoundCircleButton* replay() const { return replay_.get(); }
    CountInfo* listenCounter() const { return listenCount_.get(); }
    CountInfo* recordCounter() const { return recordCount_.get(); }
    kp::Scale9Image* closedBackground() const { return closedBg_.get(); }
    kp::Scale9Image* openBackground() const { return openBg_.get(); }

    // The sentence's saved recording and its model recording, as native paths.
    std::string recordingPath() const;
    std::string modelRecordingPath() const;
    // The row text's full HTML for a content (the sentence or its colouring).
    static std::string wrap(const std::string& content);

private:
    void build();
    void onTextTap(kp::Event& e);
    void onEarphoneTap(kp::Event& e);
    void onRecordTap(kp::Event& e);
    void onReplayTap(kp::Event& e);
    void reshowScore();
    void startAttempt();
    void pollResult();
    void timeLimitPassed();
    void endAttempt(int score, const std::optional<std::string>& colouring);
    void cancelTimers();
    void setContent(const std::string& content);
    std::string field(const char* name) const;
    int number(const char* name) const;

    kp::Value data_;
    bool built_ = false;
    bool selected_ = false;
    int earphoneStatus_ = STOP;
    int recordStatus_ = STOP;
    int replayStatus_ = STOP;
    double contentHeight_ = 0;
    double btnHeight_ = 0;
    kp::Scheduler::Id timeLimit_ = 0;
    kp::Scheduler::Id poll_ = 0;

    std::shared_ptr<kp::Scale9Image> closedBg_, openBg_;
    std::shared_ptr<kp::TextRenderer> text_;
    std::shared_ptr<ScoreCircle> badge_;
    std::shared_ptr<SoundCircleButton> earphone_, replay_;
    std::shared_ptr<RecordCircleButton> record_;
    std::shared_ptr<CountInfo> listenCount_, recordCount_;
    std::unique_ptr<kp::Sound> sound_; // the model recording while it loads
};
