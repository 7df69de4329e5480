/*
 * Lets the user narrow a province down to a city and then a county, and requests that county's
 * schools. Each choice is written to Statement, and the rows for the two columns come back as
 * messager events whose data goes straight into a list. The city listener is attached on arrival
 * and detached on leaving.
 */
#include "app/view/SchoolListView.h"

#include "app/ane/Network.h"
#include "app/controller/SchoolListController.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/SchoolEvent.h"
#include "app/manager/PopupManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/SchoolListModel.h"
#include "app/model/Statement.h"
#include "app/util/SchoolRecord.h"
#include "app/util/SoleListener.h"
#include "app/view/SchoolView.h"
#include "platform/controls/Button.h"

SchoolListView::SchoolListView(std::shared_ptr<ModelBase> model_, std::shared_ptr<SchoolListController> controller_)
    : SchoolScreenBase(std::move(model_), std::move(controller_))
{
    const double half = Framework::baseWidth / 2.0;
    cityList = areaColumn(0, half, SchoolView::PROVINCE_COLOR, ColorEnum::WHITE);
    countyList = areaColumn(half, half, ColorEnum::WHITE, ColorEnum::WHITE);
    // CHANGE can also stand for a cleared selection, which is why both handlers begin by testing
    // for a null record.
    cityList->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { citySelected(); });
    countyList->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { countySelected(); });
}

std::shared_ptr<ViewBase> SchoolListView::create()
{
    auto model = std::make_shared<SchoolListModel>();
    auto controller = std::make_shared<SchoolListController>(model);
    return std::make_shared<SchoolListView>(model, controller);
}

SchoolListController& SchoolListView::control() const
{
    // The unchecked cast holds because the constructor accepts no other controller type.
    return static_cast<SchoolListController&>(*controller);
}

void SchoolListView::update(const kp::Value&)
{
    // Listening starts before the request below, so an answer delivered at once is not missed. The
    // city stored in Statement is selected again when it is among the new rows.
    SoleListener::add(SchoolEvent::CITY_DATA_READY, this, [this](AppEvent& e) {
        show(*cityList, e.data);
        selectId(*cityList, e.data, Statement::getInstance().cityId);
    });
    control().setCityListCollection(Statement::getInstance().provinceId);
    backButton->setTouchable(true);
    showTitle();
}

void SchoolListView::citySelected()
{
    const kp::Value city = selected(*cityList);
    if (city.is_null())
        return;
    Statement::getInstance().cityId = SchoolRecord::intOf(city, "id");
    SoleListener::add(SchoolEvent::COUNTY_DATA_READY, this, [this](AppEvent& e) { show(*countyList, e.data); });
    // The id is read when the timer fires, not when the city is tapped. City A at 0 ms and city B
    // at 200 ms give requests at 500 and 700 ms, both for B.
    later(COUNTY_DELAY_MS, [this] { control().setCountyListCollection(Statement::getInstance().cityId); });
}

void SchoolListView::countySelected()
{
    const kp::Value county = selected(*countyList);
    if (county.is_null())
        return;
    Statement& s = Statement::getInstance();
    s.countyId = SchoolRecord::intOf(county, "id");
    // For a county, parentId is the city it belongs to and serves as the city argument of
    // getSchool(); a record without it cannot be queried.
    if (!SchoolRecord::has(county, "parentId"))
        return;
    if (!Network::isConnected()) {
        countyList->setSelectedIndex(-1);
        PopupManager::showNetworkPopup();
        return;
    }
    control().getSchool(s.provinceId, SchoolRecord::intOf(county, "parentId"), s.countyId);
    // Clearing the selection lets the same county be tapped again later. The county record is a
    // local copy and is unaffected.
    countyList->setSelectedIndex(-1);
    Framework::showScreen(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW);
}

void SchoolListView::back()
{
    // Blocks a second tap while the screen changes; update() enables the button again.
    backButton->setTouchable(false);
    removeHandlers();
    Framework::showScreen(ViewEnum::SCHOOL_VIEW);
}

void SchoolListView::removeHandlers()
{
    messager->removeEventListener(SchoolEvent::CITY_DATA_READY, this);
    control().schoolListModel().removeEventListeners();
}

void SchoolListView::clean()
{
    // Both columns are emptied so that the next visit does not open with the rows of another
    // province.
    empty(*cityList);
    empty(*countyList);
    removeHandlers();
}
