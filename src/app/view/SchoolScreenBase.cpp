/*
 * Supplies the school screens with a common header, list builders, selection helpers and delayed
 * calls. A derived constructor asks areaColumn() or schoolList() for its lists, later fills them
 * through show() and reads taps through selected(). Timers started with later() belong to the
 * screen and are cancelled in its destructor.
 */
#include "app/view/SchoolScreenBase.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/view/element/SchoolItemRenderer.h"
#include "app/view/element/SchoolListFault.h"
#include "platform/controls/Button.h"
#include "platform/controls/DefaultListItemRenderer.h"
#include "platform/controls/Header.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "app/util/SchoolRecord.h"
#include "platform/runtime/Scheduler.h"

namespace {
std::shared_ptr<kp::Button> imageButton(const char* texture)
{
    auto button = std::make_shared<kp::Button>();
    button->setDefaultSkin(TextureUtil::getImage(texture));
    // The pressed look needs an image of its own: dimming a shared one would dim the normal look
    // too.
    auto down = TextureUtil::getImage(texture);
    down->setAlpha(0.6);
    button->setDownSkin(down);
    return button;
}
} // namespace

SchoolScreenBase::SchoolScreenBase(std::shared_ptr<ModelBase> model_, std::shared_ptr<IController> controller_)
    : ViewBase(std::move(model_), std::move(controller_))
{
    SchoolListFault::watch(this);
    backButton = imageButton(AtlasEnum::BACK);
    searchButton = imageButton(AtlasEnum::SEARCH_SCHOOL);
    // back() is virtual but runs only on a tap, after construction has finished, so the derived
    // screen's version is called. Search leads to the same place from every screen and needs no
    // override.
    setHeader(TITLE, ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true}, backButton,
        searchButton, [this] { back(); }, [] { Framework::showScreen(ViewEnum::SEARCH_SCHOOL_VIEW); });
}

void SchoolScreenBase::showTitle()
{
    header->setTitle(TITLE);
    UiManager::hideMenu();
}

double SchoolScreenBase::screenHeight() const
{
    // Converts device pixels to layout units: a height of 1920 at scale 1.5 gives 1280.
    return Framework::enabledHeight / Framework::scale;
}

kp::ListPtr SchoolScreenBase::areaColumn(double x, double width, std::uint32_t rowColor, std::uint32_t selectedColor)
{
    auto list = std::make_shared<kp::List>();
    list->setPosition(x, HEADER_HEIGHT);
    list->setSize(width, screenHeight() - HEADER_HEIGHT - BOTTOM_GAP);
    list->setLayout({0, kp::VerticalLayout::JUSTIFY});
    // The list's own background has the row colour too, so a column with few rows keeps its colour
    // down to the bottom.
    list->setBackgroundSkin(std::make_shared<kp::Quad>(width, ROW_HEIGHT, rowColor));
    // Captured by value, since the factory is called for rows after this function has returned.
    // Equal row and selected colours leave a selected row looking like the others.
    list->setItemRendererFactory([width, rowColor, selectedColor] {
        auto row = std::make_shared<kp::DefaultListItemRenderer>();
        row->setDefaultSkin(std::make_shared<kp::Quad>(width, ROW_HEIGHT, rowColor));
        row->setDefaultSelectedSkin(std::make_shared<kp::Quad>(width, ROW_HEIGHT, selectedColor));
        row->setLabelField("name");
        row->setLabelTextFormat({UiManager::font, SizeEnum::NORMAL, ColorEnum::BLACK});
        row->setPadding(0, 10, 0, 20);
        row->setSize(width, ROW_HEIGHT);
        return row;
    });
    addChild(list);
    return list;
}

kp::ListPtr SchoolScreenBase::schoolList(double y, double wrapAt, bool withArea)
{
    const double width = Framework::baseWidth;
    auto list = std::make_shared<kp::List>();
    list->setPosition(0, y);
    list->setSize(width, screenHeight() - y);
    list->setLayout({1, kp::VerticalLayout::JUSTIFY});
    list->setVerticalScrollBarThumb(TextureUtil::getImage(AtlasEnum::SCROLLBAR));
    list->setItemRendererFactory([width, wrapAt, withArea] {
        return std::make_shared<SchoolItemRenderer>(width, wrapAt, withArea);
    });
    addChild(list);
    return list;
}

void SchoolScreenBase::show(kp::List& list, const kp::Value& rows)
{
    // The selection is dropped before the rows are exchanged, so an old index cannot point into
    // the new data.
    list.setSelectedIndex(-1);
    // Anything that is not an array, null included, is shown as an empty list.
    list.setDataProvider(std::make_shared<kp::ListCollection>(rows.is_array() ? rows : kp::Value::array()));
    list.setVerticalScrollPosition(0);
}

void SchoolScreenBase::empty(kp::List& list)
{
    show(list, kp::Value::array());
}

kp::Value SchoolScreenBase::selected(const kp::List& list)
{
    // Returned by value, so a caller may clear the selection or replace the rows and still use the
    // record.
    return list.selectedIndex() < 0 ? kp::Value() : list.selectedItem();
}

SchoolScreenBase::~SchoolScreenBase()
{
    // Pending callbacks hold a raw this pointer and would otherwise run on a destroyed screen.
    for (auto id : timers_)
        kp::Scheduler::instance().clear(id);
}

void SchoolScreenBase::later(int ms, std::function<void()> fn)
{
    // The id is known only once setTimeout() returns, after the callback has been built, so both
    // share it through a pointer. This relies on the callback not running inside setTimeout(),
    // where the id would still be 0.
    auto id = std::make_shared<std::uint64_t>(0);
    *id = kp::Scheduler::instance().setTimeout(ms, [this, id, fn = std::move(fn)] {
        // Removed before fn runs, so timers_ lists just those still waiting.
        std::erase(timers_, *id);
        fn();
    });
    timers_.push_back(*id);
}

void SchoolScreenBase::selectId(kp::List& list, const kp::Value& rows, int id)
{
    int index = -1;
    // The index test in the condition ends the search at the first match: ids 4, 9, 9 searched for
    // 9 give index 1. Without a match, -1 clears the selection.
    for (std::size_t i = 0; i < rows.size() && index < 0; ++i)
        if (SchoolRecord::intOf(rows[i], "id") == id)
            index = static_cast<int>(i);
    list.setSelectedIndex(index);
}
