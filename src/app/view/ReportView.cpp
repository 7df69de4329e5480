/*
 * Draws the report of the current book as a scrolling column of day cards with dated markers. The
 * constructor builds the fixed parts, and update() empties the list, reads the days for the book
 * in Statement and places the cards from top to bottom, or shows a placeholder when there are
 * none. A tap on the sync button starts the controller's synchronisation, whose DONT_NEED event
 * leads back to update(). List content is therefore never patched in place but rebuilt.
 */
#include "app/view/ReportView.h"

#include "app/ane/Network.h"
#include "app/controller/ReportController.h"
#include "app/data/CourseLogDayData.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/SynchronizeEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TimeUtil.h"
#include "app/model/Statement.h"
#include "app/view/element/ReportItem.h"
#include "app/view/element/SyncHeaderButton.h"
#include "platform/controls/Header.h"
#include "platform/controls/ScrollContainer.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale3Image.h"
#include "platform/display/Scale9Image.h"

#include <QDateTime>

namespace {

constexpr double CARD_GAP = 20;
constexpr double DATE_WIDTH = 62;
constexpr const char* NBSP2 = "\u00a0\u00a0";

// The texture name doubles as the display name, so a marker can be found among the list's
// children. Touch is switched off because these pictures are decoration.
std::shared_ptr<kp::Image> imageAt(const char* name, double x, double y)
{
    auto img = TextureUtil::getImage(name);
    img->setName(name);
    img->setPosition(x, y);
    img->setTouchable(false);
    return img;
}

} // namespace

ReportView::ReportView(std::shared_ptr<ModelBase> model_, std::shared_ptr<ReportController> controller_)
    : ViewBase(std::move(model_), controller_), reportController_(std::move(controller_))
{
    // Must exist before setHeader(), which takes it as the header's right-hand item.
    sync_ = std::make_shared<SyncHeaderButton>([this] { onSyncTap(); });
    setHeader(TITLE, ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true}, nullptr,
              sync_);
    setSubHeader("", ColorEnum::SUB, kp::TextFormat{UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK});

    // The 88 keeps the list clear of the tab menu. On a very short screen the difference could
    // fall below zero, hence the max() at both uses.
    const double listHeight =
        Framework::scaledEnabledHeight - HEADER_HEIGHT - SUB_HEADER_HEIGHT - 88; // less the tab menu
    timeline_ = TextureUtil::getQuad(3, std::max(0.0, listHeight), ColorEnum::SUB);
    timeline_->setPosition(TIMELINE_X, LIST_Y);
    timeline_->setTouchable(false);
    // Added to the screen before the list and not to the list itself: the line stays still behind
    // the cards while they scroll.
    addChild(timeline_);

    list_ = std::make_shared<kp::ScrollContainer>();
    list_->setPosition(0, LIST_Y);
    list_->setSize(Framework::baseWidth, std::max(0.0, listHeight));
    list_->setClipContent(true);
    list_->setVerticalScrollBarThumb(TextureUtil::getScale3Image(AtlasEnum::SCROLLBAR, 5, 50, "vertical"));
    addChild(list_);

    // The button follows "need" and "dontNeed" itself; a finished sync redraws the report.
    messager->addEventListener(SynchronizeEvent::DONT_NEED, this, [this](AppEvent&) {
        // The event can arrive while another screen is showing. Without this test update() would
        // bring up the tab menu, and perhaps the report popup, over that screen.
        if (Framework::currentId == std::string(ViewEnum::REPORT_VIEW))
            update();
    });
}

bool ReportView::needSync() const { return sync_->syncButton()->needSync(); }

void ReportView::onSyncTap()
{
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    // The controller gets the button before the run starts, so that it already has it during
    // synchronize().
    reportController_->syncBtn = sync_->syncButton();
    reportController_->synchronize();
    sync_->syncButton()->rotate();
}

std::string ReportView::dateHtml(std::int64_t unixTime)
{
    // The conversion uses the device's time zone, so one timestamp can give different days on two
    // devices. Month and day are not zero-padded.
    const QDate d = QDateTime::fromSecsSinceEpoch(unixTime).date();
    return "<p class='align-right'><span class='font font-size-normal black'>" + std::to_string(d.month()) + "." +
           std::to_string(d.day()) + "</span><br/><span class='font font-size-small gray'>" +
           std::to_string(d.year()) + "</span></p>";
}

// Puts the dot, the arrow and the date of one card into the list, all measured from markerY. For a
// first card at y 20 update() passes 40, and the label starts at 32. With labelX 10 and a width of
// 62 the right-aligned date ends at 72, just left of the dot at 78.
void ReportView::addMarker(bool newest, double markerY, double labelX, std::int64_t time)
{
    list_->addChild(imageAt(newest ? AtlasEnum::CIRCLE_ORANGE : AtlasEnum::CIRCLE_GRAY, MARKER_X, markerY));
    list_->addChild(imageAt(AtlasEnum::ARROW_HOME_ITEM, ARROW_X, markerY));
    auto label = ReportItem::styled(dateHtml(time), labelX, markerY - 8);
    label->setWidth(DATE_WIDTH);
    list_->addChild(label);
}

void ReportView::showEmpty()
{
    auto card = TextureUtil::getScale9Image(AtlasEnum::RECT_WHITE_ROUND_BORDER, QRectF(10, 10, 30, 30));
    card->setWidth(ReportItem::WIDTH);
    card->setHeight(130);
    card->setPosition(CARD_X, 30);
    card->setTouchable(false);
    list_->addChild(card);
    // The non-breaking spaces indent both lines; ordinary leading spaces would collapse in HTML
    // text.
    list_->addChild(ReportItem::styled(std::string("<span class='font font-size-normal black'>") + NBSP2 + EMPTY_LINE_1 +
                               "<br/>" + NBSP2 + EMPTY_LINE_2 + "</span>",
                           CARD_X, 45));
    // 50 is the card's top of 30 plus 20, the same offset that day cards use. The date shown is
    // today's.
    addMarker(true, 50, 2, TimeUtil::getTimestamp());
}

void ReportView::update(const kp::Value&)
{
    const Statement& s = Statement::getInstance();
    subHeader->setTitle(s.bookName.value_or(""));
    // Old cards go first, otherwise each visit or finished sync would add a second set on top of
    // them.
    list_->removeChildren(0, -1, true);

    const kp::Value days = CourseLogDayData().getCourseLogDayDate(s.bookId);
    double y = CARD_GAP;
    if (days.is_array() && !days.empty()) {
        for (std::size_t k = 0; k < days.size(); ++k) {
            auto card = std::make_shared<ReportItem>(days[k]);
            card->setPosition(CARD_X, y);
            list_->addChild(card);
            // Only the first record gets the orange dot, which relies on the query returning the
            // newest day first. A record without createTime falls back to 0, the Unix epoch.
            addMarker(k == 0, y + 20, 10, days[k].value("createTime", std::int64_t(0)));
            // Cards differ in height, so y is accumulated: a card of 200 at y 20 puts the next one
            // at 240.
            y += card->cardHeight() + CARD_GAP;
        }
    } else {
        showEmpty();
    }

    UiManager::showMenu(1);
    sync_->refreshNeedSync();
    if (UiManager::isShowReportPopup && UiManager::isNowShowReportPopup)
        PopupManager::showReportPopup();
}

void ReportView::clean() { list_->removeChildren(0, -1, true); }
