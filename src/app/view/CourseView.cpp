/*
 * Fills a list with the current unit's courses and cartoons, and turns a tap on a row into either
 * a video or a move to the sentence screen. update() has the controller set the collection first
 * and then reads it from the model. The shared Statement carries state between screens: onSelect()
 * leaves the chosen course's id, name and page there, and onScrollEnd() leaves the scroll offset
 * that a later update() restores. Controls switched off on the way out are switched on again by
 * update().
 */
#include "app/view/CourseView.h"

#include "app/ane/Network.h"
#include "app/ane/Speech.h"
#include "app/controller/CourseController.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/CourseModel.h"
#include "app/model/Statement.h"
#include "app/model/vo/CartoonRows.h"
#include "app/view/element/ScreenParts.h"
#include "app/view/element/SyncHeaderButton.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/Header.h"
#include "platform/controls/List.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Scale3Image.h"
#include "platform/runtime/Device.h"
#include "platform/runtime/Scheduler.h"

#include <cmath>

namespace {
Statement& state()
{
    return Statement::getInstance();
}
} // namespace

CourseView::CourseView(std::shared_ptr<CourseModel> model, std::shared_ptr<CourseController> controller)
    : ViewBase(model, controller), courseModel_(std::move(model)), courseController_(std::move(controller))
{
    back_ = ScreenParts::backButton();
    sync_ = std::make_shared<SyncHeaderButton>([this] { onSyncTap(); });
    setHeader("", ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::NORMAL, ColorEnum::WHITE}, back_, sync_,
              [this] { onBack(); }, nullptr);
    list_ = std::make_shared<kp::List>();
    list_->setSize(650, Framework::scaledEnabledHeight - HEADER_HEIGHT);
    list_->setY(HEADER_HEIGHT);
    list_->setLayout(kp::VerticalLayout{0, kp::VerticalLayout::CENTER});
    list_->setVerticalScrollBarThumb(TextureUtil::getScale3Image("scrollbar", 5, 50, "vertical"));
    list_->setItemRendererFactory([] {
        auto r = std::make_shared<kp::DefaultListItemRenderer>();
        r->setDefaultSkin(TextureUtil::getRectangleWithBorder(640, 100, ColorEnum::WHITE, ColorEnum::SUB));
        r->setLabelTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK});
        r->setLabelField("name");
        r->setPadding(0, 30, 0, 30);
        r->setSize(640, 100);
        return r;
    });
    list_->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { onSelect(); });
    list_->addEventListener(kp::ControlEvents::END_INTERACTION, [this](kp::Event&) { onScrollEnd(); });
    addChild(list_);
}

CourseView::~CourseView()
{
    // The timer's lambda captures this, so a pending one is cancelled before the view is gone.
    if (audioTimer_)
        kp::Scheduler::instance().clear(audioTimer_);
}

bool CourseView::normalState()
{
    return kp::Device::displayState() == kp::Device::NORMAL;
}

void CourseView::update(const kp::Value&)
{
    courseController_->setListCollection();
    list_->setDataProvider(std::make_shared<kp::ListCollection>(courseModel_->courseVo().listCollection));
    back_->setTouchable(true);
    const Statement& s = state();
    header->setTitle(s.unitName.value_or(""));
    UiManager::hideMenu();
    sync_->refreshNeedSync();
    // The saved offset counts only for the unit and student it was saved with. Saved as 240 for
    // unit 3, it gives 240 when unit 3 opens again and 0 when unit 4 opens.
    const bool remembered = s.unitViewId == s.unitId && s.studentLoginId == s.studentId && s.coursePosition >= 0;
    list_->setVerticalScrollPosition(remembered ? s.coursePosition : 0); // another unit's list starts at the top
    if (Framework::previousId == std::optional<std::string>(ViewEnum::SENTENCE_VIEW)) {
        // Cancelling the earlier timer keeps at most one pending, so audioTimer_ is enough to
        // track it.
        if (audioTimer_)
            kp::Scheduler::instance().clear(audioTimer_);
        audioTimer_ = kp::Scheduler::instance().setTimeout(STOP_AUDIO_DELAY_MS, [this] {
            // Zero means that no timer is pending; without this the destructor would clear an id
            // that has already fired.
            audioTimer_ = 0;
            Speech::StopPlayAudio();
        });
    }
    list_->setTouchable(true);
}

void CourseView::clean()
{
    list_->setDataProvider(std::make_shared<kp::ListCollection>(kp::Value::array()));
}

void CourseView::onSelect()
{
    const int index = list_->selectedIndex();
    // Clearing the selection below can raise CHANGE again with index -1, and such a call ends
    // here.
    if (index < 0)
        return;
    const kp::Value row = list_->selectedItem();
    list_->setSelectedIndex(-1); // a later tap on the same row selects it again
    // Tested after the selection is cleared, so a tap ignored in full screen leaves no row
    // selected.
    if (!normalState())
        return;
    Statement& s = state();
    const bool cartoon = CartoonRows::isCartoon(row);
    // A cartoon has no course: id 0 and an empty page replace what an earlier course left in
    // Statement.
    s.courseId = cartoon ? 0 : CartoonRows::courseIdOf(row);
    s.courseName = row.value("name", std::string());
    s.coursePage = cartoon ? std::optional<std::string>() : std::optional<std::string>(row.value("page", std::string()));
    if (cartoon) {
        UiManager::playVideo(row.value("videoUrl", std::string()));
        return;
    }
    // The list stays off until the next update(), so a second tap cannot start another screen
    // change.
    list_->setTouchable(false);
    Framework::showScreen(ViewEnum::SENTENCE_VIEW);
}

void CourseView::onSyncTap()
{
    if (!normalState())
        return;
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    // The controller gets the button before synchronize() starts, so it is already set while that
    // runs.
    courseController_->syncBtn = sync_->syncButton();
    courseController_->synchronize();
    sync_->syncButton()->rotate();
}

void CourseView::onBack()
{
    back_->setTouchable(false);
    // Only a visit that came from the report screen goes back there; after the sentence screen,
    // for one, back leads to the units.
    Framework::showScreen(Framework::previousId == std::optional<std::string>(ViewEnum::REPORT_VIEW)
                              ? ViewEnum::REPORT_VIEW
                              : ViewEnum::UNIT_VIEW);
}

void CourseView::onScrollEnd()
{
    Statement& s = state();
    s.classBookId = s.bookId;
    s.unitViewId = s.unitId;
    s.studentLoginId = s.studentId;
    // The fraction is dropped towards zero: 240.7 is kept as 240. A list pulled past its top, at
    // -12.6, gives -12, which update() treats as nothing remembered.
    s.coursePosition = static_cast<int>(std::trunc(list_->verticalScrollPosition()));
}
