#pragma once
// The sentence row's record button: the ring fills over an attempt's time
// limit ("record"), then the scoring animation cycles until the result is in
// ("parse"); stop() brings back the idle look. Each operation works from any
// state and dispatches its name on the button.
#include "app/view/element/CircleButton.h"

#include <string>

namespace kp {
class TextRenderer;
}

class RecordCircleButton : public CircleButton {
public:
    static constexpr const char* STOP = "stop";
    static constexpr const char* RECORD = "record";
    static constexpr const char* PARSE = "parse";
    static constexpr int SCORING_FRAMES = 11; // frames 0 to 10 cycle; 11 is never shown

    explicit RecordCircleButton(double r);

    void record(double ms);
    void parse();
    void stop();

    const std::string& state() const { return state_; }
    int scoringIndex() const { return scoringIndex_; }
    kp::Sprite* scoringGroup() const { return scoring_.get(); }
    kp::Sprite* animationHolder() const { return animation_.get(); }
    kp::Image* icon() const { return icon_.get(); }

    void dispose() override;

protected:
    void onFrame() override;

private:
    void resetScoring();

    std::string state_ = STOP;
    int scoringIndex_ = 0;
    std::shared_ptr<kp::Image> icon_;
    std::shared_ptr<kp::Sprite> scoring_, animation_;
    std::shared_ptr<kp::TextRenderer> scoringText_;
};
