/*
 * Stacks an idle and an active disc under a holder for one ring frame, and gives subclasses the
 * tools to run the ring. A subclass starts the per-frame listener; its onFrame() calls
 * advanceRing(), and clearRing() sets the count back and empties the holder. The ring frames
 * belong to AnimationManager and are only attached and detached here, while the discs are the
 * button's own and are freed in dispose().
 */
#include "app/view/element/CircleButton.h"

#include "app/enum/AtlasEnum.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "platform/display/Event.h"
#include "platform/display/Image.h"

CircleButton::CircleButton(double r) : r_(r)
{
    idle_ = TextureUtil::getImage(AtlasEnum::CIRCLE_DARK);
    active_ = TextureUtil::getImage(AtlasEnum::CIRCLE_MAIN);
    for (auto* disc : {idle_.get(), active_.get()}) {
        disc->setWidth(2 * r);
        disc->setHeight(2 * r);
    }
    active_->setVisible(false);
    addChild(idle_);
    addChild(active_);
    ringHolder_ = std::make_shared<kp::Sprite>();
    ringHolder_->setPosition(RING_OFFSET, RING_OFFSET);
    ringHolder_->setTouchable(false);
    addChild(ringHolder_);
}

CircleButton::~CircleButton() = default;

int CircleButton::shownFrame() const
{
    if (!ringHolder_ || ringHolder_->numChildren() == 0)
        return -1;
    const kp::DisplayObject* shown = ringHolder_->getChildAt(0);
    // Found by pointer rather than taken from the count, so the answer is the frame really on
    // display.
    for (std::size_t i = 0; i < AnimationManager::progressCircles.size(); ++i)
        if (AnimationManager::progressCircles[i].get() == shown)
            return static_cast<int>(i);
    return -1;
}

void CircleButton::startFrames()
{
    running_ = true;
    addEventListener(kp::Event::ENTER_FRAME, this, [this](kp::Event&) { onFrame(); });
}

void CircleButton::stopFrames()
{
    running_ = false;
    removeEventListener(kp::Event::ENTER_FRAME, this);
}

void CircleButton::setActive(bool active)
{
    if (!idle_)
        return;
    active_->setVisible(active);
    idle_->setVisible(!active);
}

// Shows before it grows, so the first call draws the frame of the starting progress. A frame
// number past the end of the shared list leaves the last picture up while the count runs on.
bool CircleButton::advanceRing()
{
    const auto& frames = AnimationManager::progressCircles;
    if (!ringHolder_)
        return ring_.grow();
    const int frame = ring_.frame();
    if (frame < static_cast<int>(frames.size()))
        showOnly(*ringHolder_, frames[frame]);
    return ring_.grow();
}

void CircleButton::clearRing()
{
    ring_.reset();
    // Shared frames are only detached, never released.
    if (ringHolder_)
        ringHolder_->removeChildren();
}

std::shared_ptr<kp::Image> CircleButton::addCentred(std::shared_ptr<kp::Image> image, double dx)
{
    // With r 50, an image 40 wide and dx 0, x is 50 - 20 = 30.
    image->setPosition(r_ - image->width() / 2 + dx, r_ - image->height() / 2);
    image->setTouchable(false);
    addChild(image);
    return image;
}

void CircleButton::showOnly(kp::Sprite& holder, const std::shared_ptr<kp::Image>& frame)
{
    if (holder.numChildren() == 1 && holder.getChildAt(0) == frame.get())
        return;
    holder.removeChildren();
    holder.addChild(frame);
}

// Takes the addresses of the members so that they end up null; setActive() tests idle_ for that.
void CircleButton::freeParts(std::initializer_list<std::shared_ptr<kp::Image>*> parts)
{
    for (auto* part : parts) {
        UiManager::freeImage(*part);
        part->reset();
    }
}

void CircleButton::dispose()
{
    stopFrames();
    if (ringHolder_) {
        // The shared frame has to be out of this button's tree before the base class disposes of
        // it.
        ringHolder_->removeChildren();
        ringHolder_->removeFromParent();
        ringHolder_.reset();
    }
    freeParts({&idle_, &active_});
    kp::Sprite::dispose();
}
