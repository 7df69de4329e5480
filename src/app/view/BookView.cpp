/*
 * Shows the books as a scrolling stack of groups and acts on the one tapped. update has the
 * controller prepare the shelf value, then reads it from the model to build the groups; a
 * selection arrives as a bus event, is saved through the controller and leads to the unit screen.
 */
#include "app/view/BookView.h"

#include "app/controller/BookController.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/BookEvent.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/BookModel.h"
#include "app/view/element/BookGroup.h"
#include "app/view/element/ScreenParts.h"
#include "platform/controls/Button.h"
#include "platform/controls/ScrollContainer.h"

// The base is built first and takes copies; moving the pointers there would leave the members
// null.
BookView::BookView(std::shared_ptr<BookModel> model, std::shared_ptr<BookController> controller)
    : ViewBase(model, controller), bookModel_(std::move(model)), bookController_(std::move(controller))
{
    back_ = ScreenParts::backButton();
    setHeader("请选择课本", ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true}, back_,
              nullptr, [this] { onBack(); });
    list_ = ScreenParts::scrollList(640, Framework::scaledEnabledHeight - HEADER_HEIGHT);
    list_->setY(HEADER_HEIGHT);
    addChild(list_);
    // Registered once here rather than in update, so refreshing the screen does not stack up
    // handlers.
    messager->addEventListener(BookEvent::BOOK_ITEM_SELECTED, this, [this](AppEvent& e) { onItemSelected(e); });
}

void BookView::update(const kp::Value&)
{
    // Without this, each refresh would add its groups on top of the previous ones.
    clean();
    bookController_->setVec();
    // Running top edge: groups 300 and 200 high sit at 0 and 300.
    double y = 0;
    for (const auto& group : bookModel_->bookVo().vec) {
        auto g = std::make_shared<BookGroup>(group.value("header", std::string()), group["children"]);
        g->setY(y);
        y += g->groupHeight();
        list_->addChild(g);
        groups_.push_back(g);
    }
    // Undoes the lock set by onBack, so the button works when the screen is shown again.
    back_->setTouchable(true);
    UiManager::hideMenu();
}

void BookView::clean()
{
    list_->removeChildren(0, -1, true);
    // groups_ shares ownership, so the old groups would stay alive if only the list were emptied.
    groups_.clear();
}

void BookView::onItemSelected(AppEvent& e)
{
    const kp::Value book = e.data;
    const int curriculumId = book.value("curriculumId", 0);
    const int id = book.value("id", 0);
    // The three saves run before the screen changes; a missing id or curriculumId is passed on as
    // 0.
    bookController_->saveServer(curriculumId, id);
    bookController_->saveStudentData(curriculumId, id);
    bookController_->saveStatement(curriculumId, "", id, book.value("name", std::string()));
    Framework::showScreen(ViewEnum::UNIT_VIEW);
}

void BookView::onBack()
{
    const auto& previous = Framework::previousId;
    if (!previous)
        return; // shown first after start-up: nowhere to go back to
    // Keeps a second tap from starting another screen change.
    back_->setTouchable(false);
    // Coming from the real-name screen, back leads to the grade screen instead.
    Framework::showScreen(*previous == ViewEnum::REALNAME_VIEW ? ViewEnum::GRADE_VIEW : *previous);
}
