/*
 * Builds the common frame of a screen and takes it down again. The constructor scales the sprite
 * and adds the background before anything else. Both header setters run through makeBar, which
 * lays out one bar, connects its side items to their callbacks and adds it to the screen.
 * dispose() removes these parts, and the destructor takes the view's listeners off the shared bus.
 */
#include "app/mobile/framework/view/ViewBase.h"

#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/controller/IController.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/model/ModelBase.h"
#include "platform/controls/Header.h"
#include "platform/display/Quad.h"

namespace {

// Backgrounds and bar skins: opaque, no blending, not touchable.
std::shared_ptr<kp::Quad> plainQuad(double w, double h, std::uint32_t color)
{
    auto q = std::make_shared<kp::Quad>(w, h, color);
    q->setBlendMode(kp::BlendMode::NONE);
    q->setTouchable(false);
    return q;
}

} // namespace

ViewBase::ViewBase(std::shared_ptr<ModelBase> model_, std::shared_ptr<IController> controller_)
    : model(std::move(model_)), controller(std::move(controller_)), messager(&Messager::getInstance())
{
    setScale(Framework::scale);
    // The colour is read once, at construction, so a later change to the table does not reach a
    // screen that is already built.
    auto it = Framework::colors.find("background");
    // The height is divided by the scale because the whole view is scaled: with an enabledHeight
    // of 1000 and a scale of 2 the quad is 500 high and covers 1000 on screen.
    bg = plainQuad(Framework::baseWidth, Framework::enabledHeight / Framework::scale,
                   it == Framework::colors.end() ? 0xF0F0F0 : it->second);
    addChild(bg);
}

ViewBase::~ViewBase()
{
    // Without this the bus would keep listeners registered for a view that no longer exists.
    messager->removeListenersOf(this);
}

std::shared_ptr<kp::Header> ViewBase::makeBar(double y, double height, const std::string& title, std::uint32_t color,
                                              const std::optional<kp::TextFormat>& format,
                                              kp::DisplayObjectPtr leftItem, kp::DisplayObjectPtr rightItem,
                                              Callback leftCallback, Callback rightCallback)
{
    auto bar = std::make_shared<kp::Header>();
    bar->setBackgroundSkin(plainQuad(Framework::baseWidth, height, color));
    bar->setSize(Framework::baseWidth, height);
    bar->setY(y);
    if (!title.empty())
        bar->setTitle(title);
    if (format)
        bar->setTitleTextFormat(*format);
    auto bind = [](const kp::DisplayObjectPtr& item, Callback cb) {
        // Connected only when both are given: an item without a callback is still shown, and a
        // callback without an item is dropped. The handler keeps its own copy of the callback.
        if (item && cb)
            item->addEventListener(kp::Event::TRIGGERED, [cb = std::move(cb)](kp::Event&) { cb(); });
    };
    if (leftItem) {
        bar->setLeftItems({leftItem});
        bind(leftItem, std::move(leftCallback));
    }
    if (rightItem) {
        bar->setRightItems({rightItem});
        bind(rightItem, std::move(rightCallback));
    }
    addChild(bar);
    return bar;
}

void ViewBase::setHeader(const std::string& title, std::uint32_t color, std::optional<kp::TextFormat> format,
                         kp::DisplayObjectPtr leftItem, kp::DisplayObjectPtr rightItem, Callback leftCallback,
                         Callback rightCallback)
{
    header = makeBar(0, HEADER_HEIGHT, title, color, format, std::move(leftItem), std::move(rightItem),
                     std::move(leftCallback), std::move(rightCallback));
}

void ViewBase::setSubHeader(const std::string& title, std::uint32_t color, std::optional<kp::TextFormat> format,
                            kp::DisplayObjectPtr leftItem, kp::DisplayObjectPtr rightItem, Callback leftCallback,
                            Callback rightCallback)
{
    // Starts at y 88, where the main bar ends, and reaches down to 132. The place is the same when
    // no main header was set.
    subHeader = makeBar(HEADER_HEIGHT, SUB_HEADER_HEIGHT, title, color, format, std::move(leftItem),
                        std::move(rightItem), std::move(leftCallback), std::move(rightCallback));
}

void ViewBase::dispose()
{
    // The parts leave the screen before the sprite itself is disposed. A bar that was never set is
    // null and is skipped.
    for (const kp::DisplayObjectPtr& part : {kp::DisplayObjectPtr(bg), kp::DisplayObjectPtr(header),
                                             kp::DisplayObjectPtr(subHeader)})
        if (part)
            part->removeFromParent(true);
    // With the pointers cleared, the loop above finds nothing to remove if dispose() runs again.
    bg.reset();
    header.reset();
    subHeader.reset();
    kp::Sprite::dispose();
}
