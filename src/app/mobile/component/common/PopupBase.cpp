/*
 * Runs a popup's life from construction to close and supplies the arithmetic its subclasses place
 * their parts with. The first added-to-stage calls the subclass's layout(), which adds the mask
 * and background first and then its own parts through show() and addText(). What went through
 * show() is recorded, and dispose() removes and disposes it.
 */
#include "app/mobile/component/common/PopupBase.h"

#include "platform/display/Event.h"

#include <stdexcept>

PopupBase::PopupBase(kp::DisplayObjectPtr background, kp::DisplayObjectPtr mask, bool needsBackground)
    : background_(std::move(background)), mask_(std::move(mask))
{
    if (!mask_)
        throw std::invalid_argument("a popup needs its mask");
    if (needsBackground && !background_)
        throw std::invalid_argument("a popup needs its background");
    addEventListener(kp::Event::ADDED_TO_STAGE, this, [this](kp::Event&) {
        removeEventListener(kp::Event::ADDED_TO_STAGE, this);
        // A popup closed before it reached the stage is not laid out afterwards.
        if (laidOut_ || closed_)
            return;
        laidOut_ = true;
        layout();
    });
}

PopupBase::~PopupBase() = default;

void PopupBase::dispose()
{
    if (closed_)
        return;
    // Set before any part goes, so a dispose() call made during the close returns at once.
    closed_ = true;
    // The stage may hold the last reference; stay alive until the close is done.
    auto self = weak_from_this().lock();
    // Runs while the popup still has its parent and parts, which WaitingPopup needs to look up its
    // juggler.
    closing();
    for (auto& part : parts_) {
        part->removeFromParent();
        part->dispose();
    }
    parts_.clear();
    removeFromParent();
    kp::Sprite::dispose();
    background_.reset();
    mask_.reset();
}

void PopupBase::show(const kp::DisplayObjectPtr& part)
{
    if (!part)
        return;
    addChild(part);
    // Recorded for dispose(); the renderers from addText() are not in this list.
    parts_.push_back(part);
}

kp::TextRendererPtr PopupBase::addText(const std::string& text, const kp::TextFormatPtr& format, double width,
                                       bool wrap)
{
    auto renderer = std::make_shared<kp::TextRenderer>();
    renderer->setWordWrap(wrap);
    if (format)
        renderer->setTextFormat(*format);
    renderer->setWidth(width);
    renderer->setText(text);
    addChild(renderer);
    return renderer;
}

void PopupBase::showMaskAndBackground()
{
    show(mask_);
    if (!background_)
        return;
    // Centred within the mask's size, so the mask must have its size before layout() runs.
    background_->setX((mask_->width() - background_->width()) / 2);
    background_->setY((mask_->height() - background_->height()) / 2);
    show(background_);
}

// These four dereference the background, so a popup built without one must not call them or the
// placing helpers below.
double PopupBase::bgX() const { return background_->x(); }
double PopupBase::bgY() const { return background_->y(); }
double PopupBase::bgWidth() const { return background_->width(); }
double PopupBase::bgHeight() const { return background_->height(); }

double PopupBase::centredX(const kp::DisplayObject& object) const
{
    return bgX() + (bgWidth() - object.width()) / 2;
}

double PopupBase::bottomRowY(const kp::DisplayObject& button) const
{
    return bgY() + bgHeight() - button.height() - BOTTOM_GAP;
}

double PopupBase::messageY(double textHeight, double buttonHeight) const
{
    // A 400 high background, 60 high text and 50 high button leave 400 - 60 - 50 - 30 = 260, so
    // the text starts 130 below the top.
    return bgY() + (bgHeight() - textHeight - buttonHeight - BOTTOM_GAP) / 2;
}

void PopupBase::placeOne(kp::DisplayObject& button)
{
    button.setPosition(centredX(button), bottomRowY(button));
}

void PopupBase::placeTwo(kp::DisplayObject& button1, kp::DisplayObject& button2)
{
    const double w1 = button1.width();
    // On a 600 wide background two 200 wide buttons start at 100 - 20 = 80 and 80 + 200 + 20 = 300
    // from its left edge.
    button1.setPosition(bgX() + (bgWidth() - w1 - button2.width()) / 2 + PAIR_SHIFT, bottomRowY(button1));
    button2.setPosition(button1.x() + w1 + PAIR_GAP, bottomRowY(button2));
}
