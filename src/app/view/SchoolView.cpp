/*
 * Starts the choice of a school: a province fills the right-hand column with cities, and a city
 * leads either to its schools or to its counties. Choices are kept in Statement, and both columns
 * are filled from messager events. The city event is also used by the county screen, so this
 * screen gives up its listeners before opening another from the city column. Leaving backwards is
 * possible only with a complete profile.
 */
#include "app/view/SchoolView.h"

#include "app/ane/Network.h"
#include "app/controller/SchoolController.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/SchoolEvent.h"
#include "app/manager/PopupManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/model/SchoolModel.h"
#include "app/model/Statement.h"
#include "app/util/SchoolRecord.h"
#include "app/util/SoleListener.h"
#include "platform/controls/Button.h"

namespace {
bool blank(const std::optional<std::string>& text)
{
    // Treats a missing text and an empty one alike; back() uses it for the profile fields.
    return !text || text->empty();
}
} // namespace

SchoolView::SchoolView(std::shared_ptr<ModelBase> model_, std::shared_ptr<SchoolController> controller_)
    : SchoolScreenBase(std::move(model_), std::move(controller_))
{
    provinceList = areaColumn(0, PROVINCE_WIDTH, PROVINCE_COLOR, ColorEnum::WHITE);
    cityList = areaColumn(PROVINCE_WIDTH, Framework::baseWidth - PROVINCE_WIDTH, ColorEnum::WHITE, ColorEnum::WHITE);
    provinceList->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { provinceSelected(); });
    cityList->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { citySelected(); });
}

SchoolView::~SchoolView() = default;

std::shared_ptr<ViewBase> SchoolView::create()
{
    auto model = std::make_shared<SchoolModel>();
    auto controller = std::make_shared<SchoolController>(model);
    return std::make_shared<SchoolView>(model, controller);
}

SchoolController& SchoolView::control() const
{
    return static_cast<SchoolController&>(*controller);
}

bool SchoolView::isMunicipality(int provinceId)
{
    // These ids are compared with the parentId of a city record, which is the id of its province.
    return provinceId == 2 || provinceId == 3 || provinceId == 10;
}

void SchoolView::update(const kp::Value&)
{
    // Attached before the request, so that even an immediate answer reaches the list. The stored
    // province is then selected again if it is among the rows.
    SoleListener::add(SchoolEvent::PROVINCE_DATA_READY, this, [this](AppEvent& e) {
        show(*provinceList, e.data);
        selectId(*provinceList, e.data, Statement::getInstance().provinceId);
    });
    control().setProvinceListCollection();
    showTitle();
    showBackButton();
    backButton->setTouchable(true);
}

void SchoolView::showBackButton()
{
    // Without a chosen school there is no finished profile to return to, so the button stays
    // hidden.
    backButton->setVisible(Statement::getInstance().schoolId > 0);
}

void SchoolView::provinceSelected()
{
    const kp::Value province = selected(*provinceList);
    if (province.is_null())
        return;
    Statement::getInstance().provinceId = SchoolRecord::intOf(province, "id");
    // The listener is in place well before the delayed request goes out. Until the answer arrives
    // the right column keeps the former province's cities.
    SoleListener::add(SchoolEvent::CITY_DATA_READY, this, [this](AppEvent& e) { show(*cityList, e.data); });
    // The province the app state holds when the timer fires: after quick taps, the last one.
    later(CITY_DELAY_MS, [this] { control().setCityListCollection(Statement::getInstance().provinceId); });
}

void SchoolView::citySelected()
{
    const kp::Value city = selected(*cityList);
    if (city.is_null() || !SchoolRecord::has(city, "parentId"))
        return;
    // The province is taken from the tapped row, not from Statement, because the row may still
    // belong to the province selected before.
    const int parentId = SchoolRecord::intOf(city, "parentId");
    const int cityId = SchoolRecord::intOf(city, "id");
    if (isMunicipality(parentId)) {
        if (!Network::isConnected()) {
            cityList->setSelectedIndex(-1);
            PopupManager::showNetworkPopup();
            return;
        }
        // With parentId 2 and id 17 the call is getSchool(2, 17, 0): no county has been chosen, so
        // its place gets 0. With parentId 5 this branch is skipped, 17 is stored as cityId and the
        // county screen opens.
        control().getSchool(parentId, cityId, 0);
        removeHandlers();
        Framework::showScreen(ViewEnum::SCHOOL_SENCONDARY_LIST_VIEW);
        return;
    }
    Statement::getInstance().cityId = cityId;
    // Must come before the next screen opens: that screen requests cities too, and its answer
    // would otherwise also fill this column.
    removeHandlers();
    Framework::showScreen(ViewEnum::SCHOOL_LIST_VIEW);
}

void SchoolView::back()
{
    const Statement& s = Statement::getInstance();
    // School, book, class name and real name must all be present, otherwise the tap is ignored.
    // The button is disabled only after this test, so an ignored tap leaves it usable.
    if (s.schoolId <= 0 || s.bookId <= 0 || blank(s.className) || blank(s.realname))
        return;
    backButton->setTouchable(false);
    Framework::showScreen(ViewEnum::SETTING_VIEW);
}

void SchoolView::removeHandlers()
{
    messager->removeEventListener(SchoolEvent::PROVINCE_DATA_READY, this);
    messager->removeEventListener(SchoolEvent::CITY_DATA_READY, this);
    control().schoolModel().removeEventListeners();
}

void SchoolView::clean()
{
    empty(*provinceList);
    empty(*cityList);
    // schoolId may have changed since arrival, so the visibility is worked out afresh.
    showBackButton();
    removeHandlers();
}
