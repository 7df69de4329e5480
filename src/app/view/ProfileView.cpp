/*
 * Shows the user name, the real name and the password change as three list rows, with a quit
 * button below. The name label and the input are built once and kept as members; the list's
 * renderers only place them, so update() can refill them from Statement and onBack() can read the
 * typed name. onBack() is where that name leaves the screen, to the controller and to the service.
 * onSelect() and onQuit() just open popups.
 */
#include "app/view/ProfileView.h"

#include "app/controller/ProfileController.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/model/ModelBase.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/model/Statement.h"
#include "app/view/element/SettingItem.h"
#include "platform/controls/Button.h"
#include "platform/controls/List.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/Scale9Image.h"

#include <QString>

namespace {

// The grid spans x 30 to 290 over a height of 68. In nine-part scaling this middle stretches,
// while the columns beside it keep their width.
const QRectF BUTTON_GRID(30, 0, 260, 68);
constexpr double QUIT_WIDTH = 560;
constexpr double QUIT_HEIGHT = 68;
constexpr double QUIT_BOTTOM_MARGIN = 80;
constexpr double LIST_TOP = ViewBase::HEADER_HEIGHT + 30;
constexpr double INPUT_WIDTH = 360;
constexpr double INPUT_HEIGHT = 60;

} // namespace

ProfileView::ProfileView(std::shared_ptr<ModelBase> model_, std::shared_ptr<ProfileController> controller_)
    : ViewBase(std::move(model_), controller_), profile_(std::move(controller_))
{
    back_ = std::make_shared<kp::Button>();
    back_->setDefaultSkin(TextureUtil::getImage(AtlasEnum::BACK));
    setHeader(TITLE, ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true}, back_,
              nullptr, [this] { onBack(); });

    username_ = UiUtil::getTextField("", std::nullopt, std::nullopt, std::nullopt, std::nullopt, UiManager::font,
                                     ColorEnum::DARK, SizeEnum::NORMAL, false, false, false, std::nullopt,
                                     kp::TextField::RIGHT);
    username_->setTouchable(false);
    realname_ = UiUtil::getTextInput(nullptr, std::nullopt, std::nullopt, INPUT_WIDTH, INPUT_HEIGHT, UiManager::font,
                                     ColorEnum::BLACK, SizeEnum::NORMAL, "填写后无法修改", 15);

    list_ = std::make_shared<kp::List>();
    list_->setY(LIST_TOP);
    // Exactly three rows high, to match the three entries below; another row needs this factor
    // changed too.
    list_->setSize(Framework::baseWidth, 3 * SettingItem::HEIGHT);
    list_->setItemRendererFactory([this] {
        return SettingItem::make([this](const kp::Value& item) -> kp::DisplayObjectPtr {
            // Chooses the control by the entry's "index". The password row gets none, and neither
            // does an entry without an index, which counts as -1.
            switch (item.value("index", -1)) {
            case USERNAME:
                return username_;
            case REALNAME:
                return realname_;
            default:
                return nullptr;
            }
        });
    });
    // The entries must stay in the order of Row, because onSelect() compares the list position,
    // not "index", with PASSWORD.
    list_->setDataProvider(std::make_shared<kp::ListCollection>(kp::Value::array({
        {{"index", USERNAME}, {"icon", AtlasEnum::ICON_AVATAR}, {"label", "用户名："}},
        {{"index", REALNAME}, {"icon", AtlasEnum::ICON_PROFILE}, {"label", "真实姓名："}},
        {{"index", PASSWORD}, {"icon", AtlasEnum::ICON_PASSWORD}, {"label", "修改密码"}},
    })));
    list_->addEventListener(kp::Event::CHANGE, [this](kp::Event&) { onSelect(); });
    addChild(list_);

    const double screenHeight = Framework::enabledHeight / Framework::scale;
    // Placed from the bottom edge up: on a screen 960 high the top is 960 - 80 - 68 = 812. With a
    // base width of 640 the left edge is at 40.
    quit_ = UiUtil::getButton("退出", (Framework::baseWidth - QUIT_WIDTH) / 2,
                              screenHeight - QUIT_BOTTOM_MARGIN - QUIT_HEIGHT, QUIT_WIDTH, QUIT_HEIGHT,
                              TextureUtil::getScale9Image(AtlasEnum::BTN_BG_BORDER_LIGHT, BUTTON_GRID),
                              TextureUtil::getScale9Image(AtlasEnum::BTN_BG_BORDER_DARK, BUTTON_GRID), UiManager::font,
                              ColorEnum::MAIN, SizeEnum::NORMAL);
    quit_->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { onQuit(); });
    addChild(quit_);
}

std::string ProfileView::shortName(const std::string& username)
{
    // Counted in code points, not bytes, so a Chinese character counts as one and the cut cannot
    // split it. A name of 16 characters comes back unchanged; one of 20 becomes its first 16 and
    // "...".
    const std::u32string chars = QString::fromStdString(username).toStdU32String();
    if (chars.size() <= USERNAME_SHOWN)
        return username;
    return QString::fromStdU32String(chars.substr(0, USERNAME_SHOWN)).toStdString() + "...";
}

void ProfileView::update(const kp::Value&)
{
    const Statement& s = *model->vo->statement;
    username_->setText(shortName(s.username.value_or("")));
    const std::string realname = s.realname.value_or("");
    realname_->setText(realname);
    realname_->setTouchable(realname.empty()); // once stored, the real name stays
    back_->setTouchable(true);
    UiManager::hideMenu();
}

void ProfileView::clean()
{
    // Ends text entry when the screen is left by a way other than back.
    realname_->clearFocus();
}

void ProfileView::onBack()
{
    // Stays off until the next update(), so a second tap cannot send the name again.
    back_->setTouchable(false);
    // Focus goes first, so editing has ended when the text is read.
    realname_->clearFocus();
    const std::string name = realname_->text();
    profile_->updateStudentData(name);
    ServiceManager::setNickname(model->vo->statement->studentId, name);
    Framework::showScreen(ViewEnum::SETTING_VIEW);
}

void ProfileView::onQuit()
{
    const Statement& s = *model->vo->statement;
    // Any difference between the two times, in either direction, counts as work not yet
    // synchronised and brings the popup that offers to do so.
    if (s.localTime != s.syncTime)
        PopupManager::syncQuitIDPopup();
    else
        PopupManager::quitIDPopup();
}

void ProfileView::onSelect()
{
    const int row = list_->selectedIndex();
    if (row < 0)
        return;
    // The name rows do nothing on selection; they are only deselected below.
    if (row == PASSWORD)
        PopupManager::showPassWordPopup();
    // Lets the next tap on the password row raise CHANGE again. A CHANGE caused by this line
    // itself stops at the row test above.
    list_->setSelectedIndex(-1);
}

void ProfileView::dispose()
{
    // Both parts leave the screen before the members are released. The null test skips parts
    // already released, as on a second call.
    for (const kp::DisplayObjectPtr& part : {kp::DisplayObjectPtr(list_), kp::DisplayObjectPtr(quit_)})
        if (part)
            part->removeFromParent(true);
    // The list goes before username_ and realname_, which its rows show. From here on the
    // accessors return null.
    list_.reset();
    quit_.reset();
    username_.reset();
    realname_.reset();
    back_.reset();
    profile_.reset();
    ViewBase::dispose();
}
