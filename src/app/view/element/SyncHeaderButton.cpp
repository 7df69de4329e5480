/*
 * Builds the header button and keeps its red mark and the hidden SyncButton in agreement about
 * whether a sync is due. The state comes from two sources: refresh() compares the times in
 * Statement, and the bus events switch it afterwards. Both go through setMark(), while
 * refreshNeedSync() updates the SyncButton alone.
 */
#include "app/view/element/SyncHeaderButton.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/Statement.h"
#include "platform/controls/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Scale3Image.h"

SyncHeaderButton::SyncHeaderButton(std::function<void()> onTap)
{
    button_ = std::make_shared<kp::Button>();
    button_->setDefaultSkin(TextureUtil::getScale3Image(AtlasEnum::CIRCLE_BLUE, 25, 25, "horizontal"));
    button_->setLabel("同步");
    button_->setLabelTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::WHITE});
    button_->setSize(150, 88);
    button_->addEventListener(kp::Event::TRIGGERED, [onTap = std::move(onTap)](kp::Event&) {
        if (onTap)
            onTap();
    });
    addChild(button_);
    mark_ = TextureUtil::getImage(AtlasEnum::SYNC_TEXT_RED);
    mark_->setPosition(118, 22);
    // The mark lies over the button's right part, so it must let taps through.
    mark_->setTouchable(false);
    addChild(mark_);
    sync_ = std::make_shared<SyncButton>(TextureUtil::getImage(AtlasEnum::SYNC_ON),
                                         TextureUtil::getImage(AtlasEnum::SYNC_OFF),
                                         TextureUtil::getImage(AtlasEnum::SYNC_RED));
    sync_->setVisible(false);
    addChild(sync_);
    // Sets the starting state, since the bus listeners only hear later events; mark_ and sync_
    // must exist by now.
    refresh();
    Messager& bus = Messager::getInstance();
    bus.addEventListener(SynchronizeEvent::NEED, this, [this](AppEvent&) { setMark(true); });
    bus.addEventListener(SynchronizeEvent::DONT_NEED, this, [this](AppEvent&) { setMark(false); });
}

SyncHeaderButton::~SyncHeaderButton()
{
    // The listeners capture this and were registered under it, so one call removes both before the
    // object goes.
    Messager::getInstance().removeListenersOf(this);
}

bool SyncHeaderButton::isMarked() const
{
    return mark_->visible();
}

void SyncHeaderButton::setMark(bool on)
{
    mark_->setVisible(on);
    sync_->setNeedSync(on);
}

// Any difference between the two times counts, whichever is later.
void SyncHeaderButton::refresh()
{
    const Statement& s = Statement::getInstance();
    setMark(s.localTime != s.syncTime);
}

void SyncHeaderButton::refreshNeedSync()
{
    const Statement& s = Statement::getInstance();
    sync_->setNeedSync(s.localTime != s.syncTime);
}
