/*
 * Searches schools by name and pages through the matches by dragging the list past its ends.
 * Search icon, enter key and drags all end in the controller's searchSchool(); the answer lands in
 * the model and the success event makes showResults() rebuild the rows. page_ and lastText_ carry
 * the paging state between these steps: a new text starts at page 0, and each set of results
 * brings its own page value. clean() resets both.
 */
#include "app/view/SearchSchoolView.h"

#include "app/view/element/SchoolListFault.h"

#include "app/ane/Network.h"
#include "app/controller/SearchSchoolController.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/event/MsgBoxEvent.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/event/Messager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/model/SearchSchoolModel.h"
#include "app/model/Statement.h"
#include "app/model/vo/SearchSchoolVo.h"
#include "app/util/SchoolRecord.h"
#include "app/view/element/SchoolItemRenderer.h"
#include "platform/controls/Button.h"
#include "platform/controls/ControlEvents.h"
#include "platform/controls/Header.h"
#include "platform/controls/TextInput.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"
#include "platform/display/Sprite.h"

#include <algorithm>

namespace {
constexpr double ICON_SIZE = 40;
constexpr double ICON_INSET = 10;

std::shared_ptr<kp::Button> iconButton(kp::DisplayObjectPtr skin, double x)
{
    auto button = std::make_shared<kp::Button>();
    button->setDefaultSkin(std::move(skin));
    button->setSize(ICON_SIZE, ICON_SIZE);
    // Centres the icon vertically in the field.
    button->setPosition(x, (SearchSchoolView::FIELD_HEIGHT - ICON_SIZE) / 2);
    return button;
}
} // namespace

SearchSchoolView::SearchSchoolView(std::shared_ptr<ModelBase> model_, std::shared_ptr<SearchSchoolController> controller_)
    : ViewBase(std::move(model_), std::move(controller_))
{
    SchoolListFault::watch(this);
    auto field = std::make_shared<kp::Sprite>();
    auto fieldBg = TextureUtil::getScale9Image(AtlasEnum::INPUT_BG, QRectF(20, 20, 410, 28));
    fieldBg->setWidth(FIELD_WIDTH);
    fieldBg->setHeight(FIELD_HEIGHT);
    field->addChild(fieldBg);
    searchIcon = iconButton(TextureUtil::getImage(AtlasEnum::SEARCH_SCHOOL_IMG), ICON_INSET);
    // Newer iOS draws its own clear mark in the editor: only the tap area stays.
    kp::DisplayObjectPtr clearSkin = Framework::isNewIOS ? kp::DisplayObjectPtr(TextureUtil::getQuad(ICON_SIZE, ICON_SIZE, 0))
                                                         : kp::DisplayObjectPtr(TextureUtil::getImage(AtlasEnum::CLEAR_SCHOOLTXT_IMG));
    if (Framework::isNewIOS)
        clearSkin->setAlpha(0);
    clearIcon = iconButton(std::move(clearSkin), FIELD_WIDTH - ICON_INSET - ICON_SIZE);
    // Inset, icon and inset again make 10 + 40 + 10 = 60. The same 60 is kept free on the right
    // for the clear button, so the input is FIELD_WIDTH - 120 wide.
    const double inputX = ICON_INSET * 2 + ICON_SIZE;
    searchInput = UiUtil::getTextInput(nullptr, inputX, 0, FIELD_WIDTH - 2 * inputX, FIELD_HEIGHT, UiManager::font, 0,
        SizeEnum::NORMAL, PROMPT, MAX_CHARS);
    searchInput->setPadding(15, 0, 15, 0);
    searchInput->setReturnKeyLabel("go");
    field->addChild(searchInput);
    // The icons are added after the input and so lie above it.
    field->addChild(searchIcon);
    field->addChild(clearIcon);

    cancelButton = std::make_shared<kp::Button>();
    cancelButton->setLabel("取消");
    cancelButton->setLabelTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::WHITE});
    // Takes what the field leaves over. The 10 matches the header's left padding set below, and
    // the right padding is 0, so the parts add up to the full width.
    cancelButton->setSize(Framework::baseWidth - FIELD_WIDTH - 10, FIELD_HEIGHT);

    setHeader("", ColorEnum::MAIN, std::nullopt, field, cancelButton);
    header->setPaddingLeft(10);
    header->setPaddingRight(0);

    resultList = std::make_shared<kp::List>();
    resultList->setPosition(0, HEADER_HEIGHT);
    resultList->setSize(Framework::baseWidth, Framework::enabledHeight / Framework::scale - HEADER_HEIGHT);
    resultList->setLayout({1, kp::VerticalLayout::JUSTIFY});
    resultList->setVerticalScrollBarThumb(TextureUtil::getImage(AtlasEnum::SCROLLBAR));
    resultList->setItemRendererFactory([] {
        return std::make_shared<SchoolItemRenderer>(Framework::baseWidth, WRAP_AT, true);
    });
    addChild(resultList);

    searchIcon->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { search(); });
    searchInput->addEventListener(kp::ControlEvents::ENTER, [this](kp::Event&) { search(); });
    // Empties only the field; the results stay until another search is answered.
    clearIcon->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { searchInput->setText(""); });
    cancelButton->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { cancel(); });
    resultList->addEventListener(kp::ControlEvents::END_INTERACTION, [this](kp::Event&) { dragEnded(); });
    resultList->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { picked(); });
    messager->addEventListener(MsgBoxEvent::SEARCH_SCHOOL_SUCCESS, this, [this](AppEvent&) { showResults(); });
}

std::shared_ptr<ViewBase> SearchSchoolView::create()
{
    auto model = std::make_shared<SearchSchoolModel>();
    auto controller = std::make_shared<SearchSchoolController>(model);
    return std::make_shared<SearchSchoolView>(model, controller);
}

SearchSchoolController& SearchSchoolView::control() const
{
    return static_cast<SearchSchoolController&>(*controller);
}

void SearchSchoolView::update(const kp::Value&)
{
    UiManager::hideMenu();
    // Shows whatever the model still holds, which also loads the area names and enables the cancel
    // button.
    showResults();
}

// Tests and reacts in one call: true means the popup has been shown and the caller must stop.
bool SearchSchoolView::offline()
{
    if (Network::isConnected())
        return false;
    resultList->setSelectedIndex(-1);
    PopupManager::showNetworkPopup();
    return true;
}

void SearchSchoolView::search()
{
    // Checked before lastText_ is touched, so a text entered without a connection still counts as
    // new on the next try.
    if (offline())
        return;
    // An unchanged text keeps page_, so searching again asks for the page the last results named.
    // A changed text starts again at 0.
    if (searchInput->text() != lastText_) {
        lastText_ = searchInput->text();
        page_ = 0;
    }
    control().searchSchool(searchInput->text(), page_);
}

void SearchSchoolView::dragEnded()
{
    // The position as the finger left it, before the list springs back.
    const double position = resultList->verticalScrollPosition();
    // Dragging past the lower threshold sends page_ as it stands, so page_ acts as the next page
    // to fetch.
    if (position > NEXT_PAGE_POSITION) {
        if (!offline())
            control().searchSchool(searchInput->text(), page_);
    } else if (position < 0) {
        if (!offline()) {
            // Going back one page from a counter that points to the next one takes two steps: 3
            // becomes 1. The max() keeps 1 or 0 from going negative and asks for page 0 instead.
            page_ = std::max(page_ - 2, 0);
            control().searchSchool(searchInput->text(), page_);
        }
    }
}

std::string SearchSchoolView::areaName(int id) const
{
    // Provinces and cities are looked up in the same collection. An unknown id gives an empty
    // text, so the row's area merely gets shorter.
    for (const auto& row : static_cast<SearchSchoolVo&>(*model->vo).listProvinceCollection)
        if (SchoolRecord::intOf(row, "id") == id)
            return SchoolRecord::textOf(row, "name");
    return {};
}

void SearchSchoolView::showResults()
{
    cancelButton->setTouchable(true);
    // Requested before the loop, because areaName() reads the collection this call is meant to
    // fill.
    control().setProvinceListCollection();
    kp::Value items = kp::Value::array();
    for (const auto& record : static_cast<SearchSchoolVo&>(*model->vo).listCollection) {
        // A copy, so the added "area" field stays in the rows and does not get into the model's
        // records.
        kp::Value item = record;
        item["area"] = areaName(SchoolRecord::intOf(record, "provinceId")) + areaName(SchoolRecord::intOf(record, "cityId"));
        // The last record decides. An empty result leaves page_ as it was.
        page_ = SchoolRecord::intOf(record, "page");
        items.push_back(std::move(item));
    }
    // Cleared before the new rows are set, so that an old index does not select one of them.
    resultList->setSelectedIndex(-1);
    resultList->setDataProvider(std::make_shared<kp::ListCollection>(items));
    resultList->setVerticalScrollPosition(0);
    // On a first visit with no results page_ is still 0, and the user can type at once. Results
    // with a higher page value leave the focus alone.
    if (page_ == 0)
        searchInput->setFocus();
}

void SearchSchoolView::picked()
{
    const int index = resultList->selectedIndex();
    // showResults() adds one row per record in the same order, so a row's index is valid for the
    // model's list as well. The popup thus gets the record without the added area text.
    const kp::Value& records = static_cast<SearchSchoolVo&>(*model->vo).listCollection;
    if (index < 0 || index >= static_cast<int>(records.size()))
        return;
    const kp::Value record = records[index];
    Statement::getInstance().schoolId = SchoolRecord::intOf(record, "id");
    PopupManager::showSchoolPopup(record);
    // Lets the same school be picked again after the popup. It may raise CHANGE once more, which
    // the index test above ends.
    resultList->setSelectedIndex(-1);
}

void SearchSchoolView::cancel()
{
    // Stops a second tap during the change of screen; showResults() enables the button on the next
    // arrival.
    cancelButton->setTouchable(false);
    searchInput->setText("");
    Framework::showScreen(ViewEnum::SCHOOL_VIEW);
}

void SearchSchoolView::clean()
{
    resultList->setSelectedIndex(-1);
    resultList->setDataProvider(std::make_shared<kp::ListCollection>(kp::Value::array()));
    page_ = 0;
    // With the remembered text gone, the same words typed on a later visit count as a new search
    // from page 0.
    lastText_.clear();
    searchInput->clearFocus();
    searchInput->setText("");
}
