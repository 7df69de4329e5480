/*
 * Lists the schools held in the model and offers the tapped one for confirmation in a popup. The
 * request is made by the screen before this one, so the answer may come before or after arrival:
 * update() shows what the model already holds, and the success event shows what comes later. Both
 * go through showSchools().
 */
#include "app/view/SchoolSecondaryListView.h"

#include "app/ane/Network.h"
#include "app/controller/SchoolSecondaryListController.h"
#include "app/enum/ViewEnum.h"
#include "app/event/MsgBoxEvent.h"
#include "app/manager/PopupManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/SchoolSecondaryListModel.h"
#include "app/model/Statement.h"
#include "app/model/vo/SchoolSecondaryListVo.h"
#include "app/util/SchoolRecord.h"
#include "platform/controls/Button.h"

SchoolSecondaryListView::SchoolSecondaryListView(std::shared_ptr<ModelBase> model_,
    std::shared_ptr<SchoolSecondaryListController> controller_)
    : SchoolScreenBase(std::move(model_), std::move(controller_))
{
    schoolListView = schoolList(HEADER_HEIGHT, WRAP_AT, false);
    schoolListView->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { schoolSelected(); });
    messager->addEventListener(MsgBoxEvent::GET_SCHOOL_SUCCESS, this, [this](AppEvent&) { showSchools(); });
}

std::shared_ptr<ViewBase> SchoolSecondaryListView::create()
{
    auto model = std::make_shared<SchoolSecondaryListModel>();
    auto controller = std::make_shared<SchoolSecondaryListController>(model);
    return std::make_shared<SchoolSecondaryListView>(model, controller);
}

kp::Value& SchoolSecondaryListView::records() const
{
    // Returns a reference into the model, so clean() can empty the stored list through it. The
    // cast relies on the model being the type that create() builds.
    return static_cast<SchoolSecondaryListVo&>(*model->vo).listCollection;
}

void SchoolSecondaryListView::update(const kp::Value&)
{
    showSchools();
}

void SchoolSecondaryListView::showSchools()
{
    show(*schoolListView, records());
    backButton->setTouchable(true);
    showTitle();
}

void SchoolSecondaryListView::schoolSelected()
{
    const int index = schoolListView->selectedIndex();
    // Checked against the model, not the visible rows, because the index is used on the model's
    // list. It also catches the -1 of a cleared selection.
    if (index < 0 || index >= static_cast<int>(records().size()))
        return;
    const kp::Value record = records()[index];
    Statement::getInstance().schoolId = SchoolRecord::intOf(record, "id");
    if (Network::isConnected())
        PopupManager::showSchoolPopup(record);
    else
        PopupManager::showNetworkPopup();
    // Runs on both branches, so the same school can be tapped again after either popup.
    schoolListView->setSelectedIndex(-1);
}

void SchoolSecondaryListView::back()
{
    backButton->setTouchable(false);
    // A municipality's city leads here directly from the province screen, so the way back depends
    // on the previous screen. With no previous screen the comparison is false and the province
    // screen is chosen.
    Framework::showScreen(Framework::previousId == std::optional<std::string>(ViewEnum::SCHOOL_LIST_VIEW)
            ? ViewEnum::SCHOOL_LIST_VIEW
            : ViewEnum::SCHOOL_VIEW);
}

void SchoolSecondaryListView::clean()
{
    empty(*schoolListView);
    // Emptying the visible list alone is not enough: update() would show the previous area's
    // schools again from the model.
    records() = kp::Value::array();
}
