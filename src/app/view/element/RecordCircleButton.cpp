/*
 * Adds an icon and a scoring display to the ring button and leads it through recording, scoring
 * and rest. record() runs the ring for the given time, parse() swaps the icon for the looping
 * scoring pictures, and stop() brings back the idle look from either. Each sets state_ before it
 * dispatches its event, and onFrame() picks its work by state_.
 */
#include "app/view/element/RecordCircleButton.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/runtime/Scheduler.h"

RecordCircleButton::RecordCircleButton(double r) : CircleButton(r)
{
    icon_ = addCentred(TextureUtil::getImage(AtlasEnum::ICON_RECORD));

    scoring_ = std::make_shared<kp::Sprite>();
    scoring_->setTouchable(false);
    scoring_->setVisible(false);
    scoringText_ = std::make_shared<kp::TextRenderer>();
    scoringText_->setTextFormat({UiManager::font, double(SizeEnum::SAMLL), ColorEnum::WHITE, false, false, "center"});
    scoringText_->setWidth(2 * r);
    scoringText_->setText("评分中");
    scoringText_->setY(15);
    scoring_->addChild(scoringText_);
    animation_ = std::make_shared<kp::Sprite>();
    animation_->setPosition(15, 43);
    scoring_->addChild(animation_);
    addChild(scoring_);
}

void RecordCircleButton::record(double ms)
{
    ring_.start(ms, kp::Scheduler::instance().frameRate());
    setActive(true);
    state_ = RECORD;
    dispatchEventWith(RECORD);
    startFrames();
}

void RecordCircleButton::parse()
{
    // Wipes a ring that was cut short. The disc isn't touched, so the active one set by record()
    // stays under the scoring display.
    clearRing();
    resetScoring();
    if (scoring_)
        scoring_->setVisible(true);
    if (icon_)
        icon_->setVisible(false);
    state_ = PARSE;
    dispatchEventWith(PARSE);
    startFrames();
}

void RecordCircleButton::stop()
{
    clearRing();
    resetScoring();
    if (scoring_)
        scoring_->setVisible(false);
    setActive(false);
    if (icon_)
        icon_->setVisible(true);
    state_ = STOP;
    dispatchEventWith(STOP);
    stopFrames();
}

void RecordCircleButton::resetScoring()
{
    scoringIndex_ = 0;
    if (animation_)
        animation_->removeChildren();
}

void RecordCircleButton::onFrame()
{
    if (state_ == RECORD) {
        if (advanceRing()) {
            // Only the ring ends here: state_ stays RECORD until parse() or stop() is called.
            clearRing();
            stopFrames();
        }
    } else if (state_ == PARSE) {
        const auto& frames = AnimationManager::parsings;
        if (animation_ && scoringIndex_ < static_cast<int>(frames.size()))
            showOnly(*animation_, frames[scoringIndex_]);
        // Wraps at SCORING_FRAMES, not at the size of the list; with fewer pictures loaded, the
        // last one stays up until the wrap.
        if (++scoringIndex_ >= SCORING_FRAMES)
            scoringIndex_ = 0;
    } else {
        // Reached when a listener calls stop() during the dispatch in record() or parse():
        // startFrames() still follows, and the next frame removes the listener here.
        stopFrames();
    }
}

void RecordCircleButton::dispose()
{
    stopFrames();
    // The scoring pictures are shared too, so they are detached before the base class disposes of
    // the children.
    if (animation_)
        animation_->removeChildren();
    // The scoring group goes with the other children.
    scoring_.reset();
    animation_.reset();
    scoringText_.reset();
    freeParts({&icon_});
    CircleButton::dispose();
}
