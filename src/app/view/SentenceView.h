#pragma once
// The sentence practice screen ("sentenceView"): the current course's sentences
// as rows, the unit's name in the header with the back button, the course's name
// and, once every sentence has a recording, the course score in the sub-header,
// and the play-all bar at the bottom. It keeps the per-sentence listen and
// recording counts of a visit, has the controller save recordings and write the
// learning logs, and shows the low-score tip after three scores below 60 in a
// row on one row position (counted for the life of the process).
#include "app/mobile/framework/view/ViewBase.h"
#include "platform/runtime/Scheduler.h"

#include <cstdint>
#include <memory>
#include <vector>

class AppEvent;
class Foot;
class SentenceController;
class SentenceItem;
class SentenceModel;
namespace kp {
class Button;
class ScrollContainer;
class TextRenderer;
}

class SentenceView : public ViewBase {
public:
    // Shared with the rows and the bar: an attempt runs (taps on rows and bar are
    // ignored), play-all runs, play-all is paused.
    static bool isItemRecording;
    static bool isAllPlaying;
    static bool isAllPauseing;

    static constexpr int LIST_SHOW_DELAY_MS = 100;
    static constexpr int LOW_SCORE = 60;
    static constexpr int LOW_SCORES_FOR_TIP = 3;
    static constexpr double LIST_Y = 132;
    static constexpr double OPEN_GAP = 20;
    static constexpr double SCROLL_SECONDS = 0.5;

    SentenceView(std::shared_ptr<SentenceModel> model, std::shared_ptr<SentenceController> controller);
    ~SentenceView() override;

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;

    // Lays the rows out for a row (the first when -1): an open row makes room for its buttons.
    void showTestList(int index = -1);
    // The course score in the sub-header, as a number or a level word.
    void showCourseScore();
    // The back button's action.
    void back();

    int selectedIndex() const { return selected_; }
    int courseScore() const { return courseScore_; }
    const std::vector<int>& listens() const { return listens_; }
    const std::vector<int>& records() const { return records_; }
    int lowScoreCount() const { return lowCount_; }
    int lowScorePosition() const { return lowPosition_; }
    const std::vector<std::shared_ptr<SentenceItem>>& rows() const { return rows_; }
    kp::ScrollContainer* list() const { return list_.get(); }
    Foot* foot() const { return foot_.get(); }
    kp::Button* backButton() const { return backBtn_.get(); }
    kp::Button* scoreLabel() const { return scoreLabel_.get(); }
    kp::TextRenderer* scoreUnit() const { return fen_.get(); }
    kp::TextRenderer* courseTitle() const { return courseTitle_.get(); }

    // Level word and colour of a course score.
    struct Level {
        const char* word;
        std::uint32_t color;
    };
    static Level levelOf(int score);

private:
    void onItemSelected(AppEvent& e);
    void onOriginalPlay(AppEvent& e);
    void onOriginalComplete(AppEvent& e);
    void onParseComplete(AppEvent& e);
    void onPlayComplete(AppEvent& e);
    void hideCourseScore();
    void placeScore();
    void removeRows();

    std::shared_ptr<SentenceModel> sentenceModel_;
    std::shared_ptr<SentenceController> sentenceController_;
    std::shared_ptr<kp::Button> backBtn_;
    std::shared_ptr<kp::TextRenderer> courseTitle_;
    std::shared_ptr<kp::Button> scoreLabel_;
    std::shared_ptr<kp::TextRenderer> fen_;
    std::shared_ptr<kp::ScrollContainer> list_;
    std::shared_ptr<Foot> foot_;
    std::vector<std::shared_ptr<SentenceItem>> rows_;
    std::vector<int> listens_, records_;
    int selected_ = -1;
    int courseScore_ = 0;
    int lowCount_ = 0;
    int lowPosition_ = 0;
    kp::Scheduler::Id showTimer_ = 0;
    std::uint64_t deactivateId_ = 0;
};
