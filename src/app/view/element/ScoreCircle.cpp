/*
 * Shows a score as a disc with a number or as an icon, replacing the previous picture at each
 * show(). bandOf() picks picture and sound, and show() puts the picture behind the text at the
 * diameter 2 * r. The mode is read from DataManager at each call, so a change shows at the next
 * one. After dispose() the text is gone and show() adds nothing.
 */
#include "app/view/element/ScoreCircle.h"

#include "app/ane/Speech.h"
#include "app/enum/AtlasEnum.h"
#include "app/manager/DataManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"

#include <algorithm>

namespace {
constexpr const char* TRY_AGAIN = "asset/try_again.mp3";
constexpr const char* NOT_BAD = "asset/not_bad.mp3";
constexpr const char* GOOD = "asset/good.mp3";
constexpr const char* VERY_GOOD = "asset/very_good.mp3";
constexpr const char* EXCELLENT = "asset/excellent.mp3";
} // namespace

// Each test needs just an upper bound because lower scores have returned already. 85 gives the
// green disc and VERY_GOOD in number mode, but ICON_SCORE_3 and GOOD in icon mode.
ScoreCircle::Band ScoreCircle::bandOf(int score, bool icons)
{
    score = std::clamp(score, 0, 100);
    if (!icons) {
        if (score < 60)
            return {AtlasEnum::CIRCLE_RED, TRY_AGAIN};
        if (score < 80)
            return {AtlasEnum::CIRCLE_ORABGE_YELLOW, GOOD};
        return {AtlasEnum::CIRCLE_GREEN, VERY_GOOD};
    }
    if (score < 60)
        return {AtlasEnum::ICON_SCORE_5, TRY_AGAIN};
    if (score < 80)
        return {AtlasEnum::ICON_SCORE_4, NOT_BAD};
    if (score < 90)
        return {AtlasEnum::ICON_SCORE_3, GOOD};
    if (score < 100)
        return {AtlasEnum::ICON_SCORE_2, VERY_GOOD};
    return {AtlasEnum::ICON_SCORE_1, EXCELLENT};
}

ScoreCircle::ScoreCircle(double r, const kp::TextFormat& format) : r_(r)
{
    text_ = std::make_shared<kp::TextRenderer>();
    text_->setTextFormat(format);
    // The text spans the whole diameter, so a centred format puts the number in the middle of the
    // disc.
    text_->setWidth(2 * r);
    text_->setTouchable(false);
    addChild(text_);
}

void ScoreCircle::show(int score, bool isSound, bool isTween)
{
    if (image_) {
        // Growing must stop before the picture is freed, or the juggler would go on animating it.
        if (auto* engine = kp::Engine::current())
            engine->juggler().removeTweens(image_.get());
        UiManager::freeImage(image_);
        image_.reset();
    }
    if (!text_)
        return;
    const bool icons = DataManager::getIsShowIcon();
    const Band band = bandOf(score, icons);
    image_ = TextureUtil::getImage(band.image);
    image_->setTouchable(false);
    addChildAt(image_, 0);
    if (!icons) {
        image_->setPosition(0, 0);
        image_->setWidth(2 * r_);
        image_->setHeight(2 * r_);
        text_->setText(std::to_string(std::clamp(score, 0, 100)));
        text_->setY((2 * r_ - text_->height()) / 2);
        text_->setVisible(true);
    } else {
        text_->setText("");
        text_->setVisible(false);
        // The pivot moves to the picture's middle and the middle to (r, r), so the icon grows from
        // the centre of the circle instead of its corner.
        image_->setPivotX(image_->width() / 2);
        image_->setPivotY(image_->height() / 2);
        image_->setPosition(r_, r_);
        if (isTween && kp::Engine::current()) {
            image_->setWidth(1);
            image_->setHeight(1);
            auto tween = kp::Engine::current()->juggler().tween(image_, GROW_SECONDS, kp::Transitions::EASE_OUT_STRONG);
            tween->animate("width", 2 * r_);
            tween->animate("height", 2 * r_);
        } else {
            image_->setWidth(2 * r_);
            image_->setHeight(2 * r_);
        }
    }
    if (isSound)
        Speech::PlayAudio(Framework::storeDir + "/" + band.sound);
}

void ScoreCircle::dispose()
{
    if (image_) {
        if (auto* engine = kp::Engine::current())
            engine->juggler().removeTweens(image_.get());
        UiManager::freeImage(image_);
        image_.reset();
    }
    if (text_) {
        text_->removeFromParent();
        text_->dispose();
        text_.reset();
    }
    kp::Sprite::dispose();
}
