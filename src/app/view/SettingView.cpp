/*
 * Shows the settings as a list of plain values made from the Statement and sends taps on to the
 * matching screen, dialog or phone call. update() rebuilds the values, and the list's item factory
 * calls back into accessoryFor() for what a row carries beside its label. Taps arrive by two
 * paths, a list selection through onSelect() and a touch on a value's own text through
 * valueTapped(). What ties these together is the row number: the order of the add() calls in
 * rows() must match the row constants that accessoryFor() and act() compare with.
 */
#include "app/view/SettingView.h"

#include "app/ane/Expand.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/DataManager.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/model/ModelBase.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/TouchUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/mobile/framework/util/getAppVersion.h"
#include "app/model/Statement.h"
#include "app/view/element/Menu.h"
#include "app/view/element/SettingItem.h"
#include "platform/controls/List.h"
#include "platform/controls/TextRenderer.h"
#include "platform/controls/ToggleSwitch.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Settings.h"
#include "platform/runtime/UrlOpener.h"

#include <QString>

#include <algorithm>

namespace {

// Counts Unicode code points, not bytes: "三年级" is 3 although it takes 9 bytes in UTF-8. An unset
// text counts as 0, so a test for more than 2 also proves that there is a text to dereference; a
// class name of "12" fails it and the row offers "加入班级".
int characters(const std::optional<std::string>& text)
{
    return text ? static_cast<int>(QString::fromStdString(*text).toStdU32String().size()) : 0;
}

// An empty text is treated like an unset one, so a book or school that has an id but no name still
// gets a prompt.
std::string orElse(const std::optional<std::string>& text, const char* fallback)
{
    return text && !text->empty() ? *text : fallback;
}

// Read from the settings at each call: the row shows the number as it was at the last update(),
// while dial() uses the current one.
std::string telephone() { return kp::Settings::value(kp::Settings::TELEPHONE); }

} // namespace

SettingView::SettingView(std::shared_ptr<ModelBase> model_, std::shared_ptr<IController> controller_)
    : ViewBase(std::move(model_), std::move(controller_))
{
    setHeader(TITLE, ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true});
    list_ = std::make_shared<kp::List>();
    list_->setY(HEADER_HEIGHT);
    list_->setSize(Framework::baseWidth, Framework::enabledHeight / Framework::scale - HEADER_HEIGHT - Menu::HEIGHT);
    // Both lambdas capture this, so the list's renderers depend on the view being alive; dispose()
    // takes the list down before the base class is disposed.
    list_->setItemRendererFactory([this] { return SettingItem::make([this](const kp::Value& item) {
        return accessoryFor(item);
    }); });
    list_->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { onSelect(); });
    addChild(list_);
    Expand::feedbackInit();
}

kp::Value SettingView::rows(const Statement& s)
{
    kp::Value out = kp::Value::array();
    // The index is the array's size before the push, so it equals the row's position from 0.
    // Without a value the key is left out altogether, and accessoryFor() answers that with an
    // arrow: bookId 0 gives an arrow, bookId 5 with no name gives "课本选择".
    auto add = [&out](const char* icon, const char* label, std::optional<std::string> value = std::nullopt) {
        kp::Value item{{"index", static_cast<int>(out.size())}, {"icon", icon}, {"label", label}};
        if (value)
            item["value"] = *value;
        out.push_back(std::move(item));
    };
    add(AtlasEnum::ICON_PROFILE, "我的资料");
    add(AtlasEnum::ICON_BOOK, "我的书架",
        s.bookId > 0 ? std::optional<std::string>(orElse(s.bookName, "课本选择")) : std::nullopt);
    add(AtlasEnum::ICON_SCHOOL, "我的学校",
        s.schoolId > 0 ? std::optional<std::string>(orElse(s.schoolName, "选择学校")) : std::nullopt);
    // A bare class number from the grade pick is no class: only a joined class has a name.
    add(AtlasEnum::ICON_CLASS, "我的班级", characters(s.className) > 2 ? *s.className : std::string("加入班级"));
    add(AtlasEnum::ICON_SCORE, "得分按等级显示");
    add(AtlasEnum::ICON_FEEDBACK, "常见问题");
    add(AtlasEnum::ICON_MESSAGE, "在线反馈");
    add(AtlasEnum::ICON_PHONE, "电话反馈", telephone());
    add(AtlasEnum::ICON_CLEAN, "清空缓存");
    add(AtlasEnum::ICON_VERSION, "当前版本", "V" + getAppVersion());
    add(AtlasEnum::ICON_AVATAR, "关于我们");
    return out;
}

void SettingView::update(const kp::Value&)
{
    kp::Value items = rows(*model->vo->statement);
    ++visit_; // every showing makes its values anew
    // The changing number makes each item differ from the last showing even if its texts are the
    // same. Value texts switch off their own touch once used, so reused ones would stay dead to
    // taps.
    for (auto& item : items)
        item["visit"] = visit_;
    list_->setDataProvider(std::make_shared<kp::ListCollection>(items));
    // go() switches the list's touch off when it leaves the screen, so it has to be restored on
    // the way back.
    list_->setTouchable(true);
    UiManager::showMenu(2);
}

void SettingView::clean()
{
    list_->setDataProvider(std::make_shared<kp::ListCollection>());
}

// The score row is tested first: it has no value either and would otherwise get an arrow instead
// of its switch. Of the texts, just the school has a fixed column width; the others are given
// none.
kp::DisplayObjectPtr SettingView::accessoryFor(const kp::Value& item)
{
    const int row = item.value("index", -1);
    if (row == SCORE)
        return makeSwitch();
    if (!item.contains("value"))
        return SettingItem::arrow();
    const std::string text = item["value"].get<std::string>();
    const bool school = row == SCHOOL;
    auto value = UiUtil::getTextField(text, std::nullopt, std::nullopt,
                                      school ? UiUtil::Opt(SCHOOL_COLUMN) : std::nullopt, std::nullopt,
                                      UiManager::font, ColorEnum::DARK, SizeEnum::NORMAL, false, false, false,
                                      std::nullopt, kp::TextField::RIGHT);
    if (school && QString::fromStdString(text).toStdU32String().size() > SCHOOL_HIGH_CHARS) {
        // At least two lines high, so a long name stands higher in the row whether
        // or not it wraps: the rule goes by its length, not by where the line breaks.
        const auto line = UiUtil::getTextField("校", std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                               UiManager::font, ColorEnum::DARK, SizeEnum::NORMAL);
        value->setHeight(std::max(value->height(), 2 * line->height()));
    }
    if (row != BOOK && row != SCHOOL && row != CLASS && row != TELEPHONE) {
        value->setTouchable(false); // the version: a tap on it is a tap on its row
        return value;
    }
    value->field().setTouchable(true); // the text itself takes the touch
    // A raw pointer, because a shared one held by the text's own listener would keep the text
    // alive in a cycle. The listener belongs to the text, so the pointer is valid whenever it
    // runs.
    kp::DisplayObject* self = value.get();
    value->addEventListener(kp::Event::TOUCH, [this, self, row](kp::Event& e) {
        const auto& touch = static_cast<kp::TouchEvent&>(e);
        if (touch.getTouch(self, kp::TouchPhase::BEGAN))
            self->setTouchable(false); // one answer per showing
        if (TouchUtil::isClick(e))
            valueTapped(row);
    });
    return value;
}

kp::DisplayObjectPtr SettingView::makeSwitch()
{
    auto toggle = std::make_shared<kp::ToggleSwitch>();
    toggle->setThumb(TextureUtil::getImage(AtlasEnum::TOGGLE_BTN));
    toggle->setOnTrackSkin(TextureUtil::getImage(AtlasEnum::TOGGLE_TRACK_ON));
    toggle->setOffTrackSkin(TextureUtil::getImage(AtlasEnum::TOGGLE_TRACK_OFF));
    // Set before the listener is attached, so that showing the stored choice does not write it
    // back.
    toggle->setIsSelected(DataManager::getIsShowIcon());
    kp::ToggleSwitch* self = toggle.get();
    toggle->addEventListener(kp::Event::CHANGE, [self](kp::Event&) { DataManager::setIsShowIcon(self->isSelected()); });
    return toggle;
}

// Clearing the selection lets the same row be tapped again and still count as a change. If the
// clearing itself raises CHANGE, the nested call sees -1 and returns.
void SettingView::onSelect()
{
    const int row = list_->selectedIndex();
    if (row < 0)
        return;
    act(row);
    list_->setSelectedIndex(-1);
}

// A studentId above 0 counts as signed in. Profile and class send a pupil without one to the login
// screen, while book and school open either way.
void SettingView::act(int row)
{
    const bool signedIn = model->vo->statement->studentId > 0;
    switch (row) {
    case PROFILE:
        Framework::showScreen(signedIn ? ViewEnum::PROFILE_VIEW : ViewEnum::LOGIN_VIEW);
        break;
    case BOOK:
        go(ViewEnum::BOOK_VIEW);
        break;
    case SCHOOL:
        go(ViewEnum::SCHOOL_VIEW);
        break;
    case CLASS:
        go(signedIn ? ViewEnum::CLASS_VIEW : ViewEnum::LOGIN_VIEW);
        break;
    case PROBLEM:
        go(ViewEnum::PROBLEM_VIEW);
        break;
    case FEEDBACK:
        Expand::feedbackOpen();
        break;
    case TELEPHONE:
        dial();
        break;
    case CACHE:
        PopupManager::showClearCache();
        break;
    case ABOUT:
        go(ViewEnum::ABOUT_VIEW);
        break;
    default: // the switch's row and the version: nothing
        break;
    }
}

void SettingView::valueTapped(int row)
{
    if (row == TELEPHONE)
        dial();
    else
        act(row); // the class value follows its row: a pupil not signed in goes to sign in
}

// The list is locked before the change so that a second tap cannot ask for another screen;
// update() unlocks it at the next showing.
void SettingView::go(const std::string& screen)
{
    list_->setTouchable(false);
    Framework::showScreen(screen);
}

void SettingView::dial()
{
    kp::UrlOpener::open("tel:" + telephone());
}

// The check lets a repeated call skip the list. update() and clean() use list_ without checking
// it, so neither may run after this.
void SettingView::dispose()
{
    if (list_)
        list_->removeFromParent(true);
    list_.reset();
    ViewBase::dispose();
}
