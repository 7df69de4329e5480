/*
 * Takes the pupil's real name in three steps: next() refuses an empty one, a popup asks for
 * confirmation, and confirmed() passes the name to the controller and the service and opens the
 * book screen. The network is checked only in that last step, so without a connection the popup
 * still opens but nothing is stored or sent. The three handlers share validateTxt for messages.
 */
#include "app/view/RealnameView.h"

#include "app/ane/Network.h"
#include "app/controller/RealnameController.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/PopupManager.h"
#include "app/manager/ServiceManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/model/RealnameModel.h"
#include "app/model/Statement.h"
#include "app/view/element/SetUpLook.h"
#include "platform/controls/Button.h"
#include "platform/controls/Header.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"

namespace {
constexpr double ROW_HEIGHT = 88;
// The label runs from 90 to 275, so the input starts just to its right.
constexpr double INPUT_X = 280;
}

RealnameView::RealnameView(std::shared_ptr<RealnameModel> model_, std::shared_ptr<RealnameController> controller_)
    : ViewBase(model_, controller_), realnameController_(std::move(controller_))
{
    backBtn = SetUpLook::backButton();
    setHeader("个人资料", ColorEnum::MAIN, SetUpLook::headerFormat(), backBtn, nullptr, [this] { back(); });

    // The one row: icon, label and the input in the row itself.
    nameRow = std::make_shared<kp::Sprite>();
    nameRow->setY(HEADER_HEIGHT + 30);
    // The background is added first so that the icon, label and input are drawn over it.
    nameRow->addChild(TextureUtil::getDownRectangleWithBorder(Framework::baseWidth, ROW_HEIGHT, ColorEnum::WHITE,
                                                              ColorEnum::SUB));
    auto icon = TextureUtil::getImage(AtlasEnum::ICON_PROFILE);
    icon->setX(30);
    // Centres the icon: one 40 high would sit at (88 - 40) / 2 = 24, the same top as the label and
    // input, which are 40 high.
    icon->setY((ROW_HEIGHT - icon->height()) / 2);
    nameRow->addChild(icon);
    auto label = UiUtil::getTextField("真实姓名：", 90, 24, 185, 40, UiManager::font, ColorEnum::BLACK,
                                      SizeEnum::NORMAL);
    label->setTouchable(false);
    nameRow->addChild(label);
    // Fills the rest of the row up to a margin of 30; a base width of 640 leaves 330.
    realnameInput = UiUtil::getTextInput(nullptr, INPUT_X, 24, Framework::baseWidth - INPUT_X - 30, 40,
                                         UiManager::font, ColorEnum::BLACK, SizeEnum::NORMAL, "填写后无法修改", 15);
    nameRow->addChild(realnameInput);
    addChild(nameRow);

    validateTxt = SetUpLook::messageLine(40, nameRow->y() + ROW_HEIGHT + 10, Framework::baseWidth - 80);
    addChild(validateTxt);

    // Placed relative to the message line, which in turn hangs below the row, so moving the row
    // moves all three.
    nextBtn = SetUpLook::greenButton("下一步", 40, validateTxt->y() + 40 + 30, Framework::baseWidth - 80);
    nextBtn->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { next(); });
    addChild(nextBtn);
}

void RealnameView::update(const kp::Value&)
{
    // Text typed on an earlier visit but never confirmed is replaced by the stored name, or by
    // nothing.
    realnameInput->setText(model->vo->statement->realname.value_or(""));
    header->setTitle("个人资料");
    backBtn->setTouchable(true);
    UiManager::hideMenu();
}

void RealnameView::next()
{
    const std::string name = realnameInput->text();
    if (name.empty()) {
        validateTxt->setText(EMPTY_TEXT);
        return;
    }
    // The lambda holds its own copy of the name, so what is stored is the text shown in the popup,
    // even if the input has changed since.
    PopupManager::showBindRealnamePopup([this, name] { confirmed(name); }, name);
}

void RealnameView::confirmed(const std::string& name)
{
    // Checked after the confirmation, as the connection can drop while the popup is open. The
    // message line is emptied because it may still show EMPTY_TEXT.
    if (!Network::isConnected()) {
        validateTxt->setText("");
        PopupManager::showNetworkPopup();
        return;
    }
    realnameController_->updateStudentData(name);
    ServiceManager::setNickname(model->vo->statement->studentId, name);
    Framework::showScreen(ViewEnum::BOOK_VIEW);
}

void RealnameView::back()
{
    backBtn->setTouchable(false);
    // Cleared here because update() does not touch the message, which would otherwise still stand
    // on the next visit.
    validateTxt->setText("");
    Framework::showScreen(ViewEnum::GRADE_VIEW);
}
