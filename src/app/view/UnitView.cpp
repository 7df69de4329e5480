/*
 * Shows the units of the current book as a scrolling column and opens one of them at a time in
 * place. update() rebuilds the unit rows from the model, and showTestList() puts the course rows
 * under the open unit and pushes the later units down. Taps write the chosen unit and course into
 * the shared Statement before another screen or a popup takes over. The same Statement keeps the
 * scroll position, marked with the book and pupil it belongs to, so a rebuilt list can return to
 * it.
 */
#include "app/view/UnitView.h"

#include "app/ane/Network.h"
#include "app/controller/UnitController.h"
#include "app/data/ContentFolder.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/MsgBoxEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/Avatar.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/model/Statement.h"
#include "app/model/UnitModel.h"
#include "app/model/vo/CartoonRows.h"
#include "app/view/element/ScreenParts.h"
#include "app/view/element/SyncHeaderButton.h"
#include "app/view/element/UnitItem.h"
#include "app/view/element/UnitTestItem.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Header.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/runtime/Scheduler.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cmath>

// QStorageInfo gives -1 for a storage that is not valid. That is below MIN_FREE_BYTES, so such a
// folder ends in the space popup, not in a download.
std::function<std::int64_t()> UnitView::freeBytes = [] {
    return static_cast<std::int64_t>(QStorageInfo(QString::fromStdString(Framework::storeDir)).bytesAvailable());
};

namespace {

Statement& state()
{
    return Statement::getInstance();
}

std::string unitFolderOf(int unitId)
{
    return ContentFolder::unitFolder(state().curriculumId, state().bookId, unitId);
}

// A tap on any part of the object.
template <class Fn> void onTap(kp::DisplayObject& target, Fn fn)
{
    target.addEventListener(kp::Event::TOUCH, [fn = std::move(fn)](kp::Event& e) {
        if (TouchUtil::isClick(e))
            fn();
    });
}

} // namespace

UnitView::UnitView(std::shared_ptr<UnitModel> model, std::shared_ptr<UnitController> controller)
    : ViewBase(model, controller), unitModel_(std::move(model)), unitController_(std::move(controller))
{
    auto format = std::make_shared<kp::TextFormat>(kp::TextFormat{UiManager::font, SizeEnum::NORMAL, ColorEnum::WHITE});
    avatar_ = std::make_shared<Avatar>(TextureUtil::getTexture(AtlasEnum::AVATAR),
                                       signedIn() ? state().username.value_or("") : "Keltura", format);
    if (!signedIn())
        avatar_->setName("Keltura");
    sync_ = std::make_shared<SyncHeaderButton>([this] { onSyncTap(); });
    setHeader("", ColorEnum::MAIN, std::nullopt, avatar_, sync_, [this] { onAvatarTap(); }, nullptr);
    setSubHeader(state().bookName.value_or(""), ColorEnum::SUB,
                 kp::TextFormat{UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK});
    list_ = ScreenParts::scrollList(650, Framework::scaledEnabledHeight - HEADER_HEIGHT - SUB_HEADER_HEIGHT - 88);
    list_->setY(HEADER_HEIGHT + SUB_HEADER_HEIGHT);
    list_->addEventListener(kp::ControlEvents::END_INTERACTION, [this](kp::Event&) { onScrollEnd(); });
    addChild(list_);
    messager->addEventListener(MsgBoxEvent::DOWN_LOAD_SUCCESS, this, [this](AppEvent&) { onDownloadSuccess(); });
}

// The timer's callback holds this view's address, so it must not outlive the view.
UnitView::~UnitView()
{
    if (syncTimer_)
        kp::Scheduler::instance().clear(syncTimer_);
}

bool UnitView::signedIn() const
{
    return state().studentId > 0;
}

// A position counts only for the book and pupil it was stored with, and a negative one counts as
// none. onScrollEnd() writes all three values together.
bool UnitView::rememberedHere() const
{
    const Statement& s = state();
    return s.classBookId == s.bookId && s.studentLoginId == s.studentId && s.unitPosition >= 0;
}

void UnitView::update(const kp::Value&)
{
    // onDownloadSuccess() calls update() while the old rows still stand, so they go first or each
    // unit would appear twice.
    clean();
    unitController_->setListCollection();
    // This is a reference into the model: the "accessory" and "indexId" set below are written to
    // the model's own items, and before the UnitItem is built from them.
    kp::Value& units = unitModel_->unitVo().listCollection;
    int index = 0;
    for (auto& unit : units) {
        const int id = unit.value("id", 0);
        const bool hasMap = QFileInfo(QString::fromStdString(unitFolderOf(id)) + "/map.xml").isFile();
        unit["accessory"] = hasMap ? "" : "down";
        unit["indexId"] = index;
        auto item = std::make_shared<UnitItem>(unit);
        item->setY(ROW_STEP * index);
        // The listener lives in the item itself. Capturing the shared pointer there would make the
        // item own itself and never be freed, so it captures the bare pointer.
        UnitItem* raw = item.get();
        onTap(*item, [this, raw] { onUnitTap(*raw); });
        list_->addChild(item);
        units_.push_back(item);
        ++index;
    }
    const Statement& s = state();
    if (signedIn() && s.realname && !s.realname->empty())
        avatar_->setName(*s.realname);
    else
        avatar_->setName(signedIn() ? s.username.value_or("") : "Keltura");
    subHeader->setTitle(s.bookName.value_or(""));
    sync_->refreshNeedSync();
    // Another book's or pupil's list starts at the top.
    list_->setVerticalScrollPosition(rememberedHere() ? s.unitPosition : 0);
    UiManager::showMenu(0);
    // The open unit is found again by id after a rebuild. A row showing the download icon stays
    // shut, and so does the whole list while nobody is signed in. The position is applied a second
    // time after showTestList(), because the list has its course rows only then.
    if (signedIn()) {
        for (const auto& item : units_)
            if (item->data.value("id", 0) == s.unitId && item->shownIcon() != UnitItem::DOWN) {
                showTestList(*item);
                // Only the position remembered for this book and pupil.
                if (rememberedHere())
                    list_->scrollToPosition(s.unitPosition, 0.01);
                break;
            }
    }
}

void UnitView::clean()
{
    removeCourseRows();
    for (const auto& item : units_)
        item->removeFromParent(true);
    units_.clear();
}

void UnitView::removeCourseRows()
{
    for (const auto& row : courses_)
        row->removeFromParent(true);
    courses_.clear();
}

void UnitView::onUnitTap(UnitItem& item)
{
    Statement& s = state();
    // The choice is stored before the checks, so it remains in the state even when the tap ends in
    // a popup. The checks run in order: sign-in, unit folder, network, free space. The first that
    // applies decides, so a unit already on the device opens without a network.
    s.unitId = item.data.value("id", 0);
    s.unitName = item.data.value("name", std::string());
    if (!signedIn()) {
        PopupManager::showLoginPopup();
        return;
    }
    // The folder decides, not its "map.xml": an unpacking that stopped early
    // still opens (with whatever rows its files give).
    if (QDir(QString::fromStdString(unitFolderOf(s.unitId))).exists()) {
        showTestList(item);
        return;
    }
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    // The limit is 30 * 1024 * 1024 bytes; exactly that much is still enough.
    if (freeBytes() < MIN_FREE_BYTES) {
        PopupManager::showSpacePopup();
        return;
    }
    PopupManager::showDownloadPopup();
}

void UnitView::showTestList(UnitItem& u)
{
    // Read this before the loop, which shuts every open unit, this one included. Without it a tap
    // on the open unit would open it again instead of closing it.
    const bool wasOpen = u.isOpen();
    for (const auto& item : units_) {
        item->setY(ROW_STEP * item->indexId());
        if (item->isOpen())
            item->showBtn(UnitItem::EXPEND);
    }
    u.showBtn(wasOpen ? UnitItem::EXPEND : UnitItem::FOLD);
    removeCourseRows();
    if (wasOpen)
        return;
    // Both callers make sure that the state's unit is this one by now: onUnitTap() has just stored
    // it, and update() picks the item with the same id.
    unitController_->setCourseListCollection();
    // The rows are this unit's: a later tap on another unit (a download asked
    // for, then cancelled) moves the app state's unit but leaves this one open.
    const int unitId = u.data.value("id", 0);
    const std::string unitName = u.data.value("name", std::string());
    // Course rows start at the lower edge of the unit's row and follow one another by their own
    // height.
    double y = ROW_STEP * u.indexId() + UnitItem::HEIGHT;
    for (const auto& row : unitModel_->unitVo().courseListCollection) {
        auto item = std::make_shared<UnitTestItem>(row);
        item->setY(y);
        y += UnitTestItem::HEIGHT;
        onTap(*item, [this, row, unitId, unitName] { onCourseTap(row, unitId, unitName); });
        list_->addChild(item);
        courses_.push_back(item);
    }
    // Units below the open one move by 85 per course row. With three courses the shift is 255, so
    // the unit with index 3 goes from 291 to 546. The loop at the top has put every unit back to
    // its closed place, so shifts never add up.
    const double shift = COURSE_SHIFT * double(courses_.size());
    for (const auto& item : units_)
        if (item->indexId() > u.indexId())
            item->setY(item->y() + shift);
}

// Stores the whole choice, then plays a cartoon or opens the sentence screen. A cartoon has no
// course, so its course id becomes 0 and its page is emptied, which keeps those of an earlier
// course from staying behind.
void UnitView::onCourseTap(const kp::Value& row, int unitId, const std::string& unitName)
{
    Statement& s = state();
    s.unitId = unitId;
    s.unitName = unitName;
    const bool cartoon = CartoonRows::isCartoon(row);
    s.courseId = cartoon ? 0 : CartoonRows::courseIdOf(row);
    s.courseName = row.value("name", std::string());
    s.coursePage = cartoon ? std::optional<std::string>() : std::optional<std::string>(row.value("page", std::string()));
    if (cartoon)
        UiManager::playVideo(row.value("videoUrl", std::string()));
    else
        Framework::showScreen(ViewEnum::SENTENCE_VIEW);
}

void UnitView::onSyncTap()
{
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    // The controller is given the button before synchronize() starts.
    unitController_->syncBtn = sync_->syncButton();
    unitController_->synchronize();
    sync_->syncButton()->rotate();
    // A further tap starts the wait afresh, so the waiting popup is hidden 10 seconds after the
    // last tap. The callback sets the id to 0 so that a timer that has already run is not cleared
    // later.
    if (syncTimer_)
        kp::Scheduler::instance().clear(syncTimer_);
    syncTimer_ = kp::Scheduler::instance().setTimeout(SYNC_WAIT_MS, [this] {
        syncTimer_ = 0;
        PopupManager::hideWaitingPopup();
    });
}

void UnitView::onAvatarTap()
{
    Framework::showScreen(signedIn() ? ViewEnum::PROFILE_VIEW : ViewEnum::LOGIN_VIEW);
}

void UnitView::onDownloadSuccess()
{
    // Shown elsewhere (the report's download): the next showing's update rebuilds.
    if (Framework::currentId != std::optional<std::string>(ViewEnum::UNIT_VIEW))
        return;
    update();
}

// Truncation goes towards zero: 123.9 is kept as 123 and -0.6 as 0, while -4.2 becomes -4, which
// rememberedHere() takes as no position.
void UnitView::onScrollEnd()
{
    Statement& s = state();
    s.classBookId = s.bookId;
    s.studentLoginId = s.studentId;
    s.unitPosition = static_cast<int>(std::trunc(list_->verticalScrollPosition()));
}
