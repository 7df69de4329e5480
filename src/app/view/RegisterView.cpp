/*
 * Builds the sign-up form on top of the shared account screen and acts on its two tap targets. The
 * register button hands both typed texts to the controller together with messageLine, the text
 * line reserved for the outcome. The agreement line opens the policy screen. Both paths need a
 * connection and show the network popup without one.
 */
#include "app/view/RegisterView.h"

#include "app/ane/Network.h"
#include "app/controller/RegisterController.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/PopupManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/view/element/AccountButton.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Event.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/display/TouchPhase.h"

// The base is initialised first and gets a copy of controller_; only then is the pointer moved
// into register_. Moving it in the base call would leave register_ null.
RegisterView::RegisterView(std::shared_ptr<ModelBase> model_, std::shared_ptr<RegisterController> controller_)
    : AccountScreen(std::move(model_), controller_, "注册新账号"), register_(std::move(controller_))
{
    usernameInput = addInput("用户名：", false, 140);
    addLine("用户名不能用中文，请输入字母或数字", 218, ColorEnum::WHITE, SizeEnum::SAMLL);
    passwordInput = addInput("密码：", true, 280);
    addLine("密码由字母、数字、下划线组成", 358, ColorEnum::WHITE, SizeEnum::SAMLL);

    registerButton = AccountButton::make("注册", true, INPUT_WIDTH);
    registerButton->setPosition(centreX(INPUT_WIDTH), 430);
    registerButton->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { registerAccount(); });
    addChild(registerButton);

    messageLine = addLine("", 520, MESSAGE_COLOR, SizeEnum::SAMLL);
    agreementLine = addLine("注册即表示已阅读并同意“Keltura用户协议”", 600, ColorEnum::WHITE, SizeEnum::SAMLL);
    // An invisible quad under the line takes its touches, between the glyphs too.
    agreementArea = TextureUtil::getQuad(Framework::baseWidth, agreementLine->height(), ColorEnum::MAIN);
    agreementArea->setAlpha(0);
    agreementArea->setY(agreementLine->y());
    // Inserting at the line's own index pushes the line one place up, so the quad lies directly
    // beneath it.
    addChildAt(agreementArea, getChildIndex(agreementLine.get()));
    agreementArea->addEventListener(kp::Event::TOUCH, [this](kp::Event& e) { openAgreement(e); });
}

void RegisterView::registerAccount()
{
    // Cleared before the connection check, so a message from an earlier attempt does not stay
    // behind the popup.
    messageLine->setText("");
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    register_->register_(usernameInput->text(), passwordInput->text(), messageLine);
}

void RegisterView::openAgreement(kp::Event& e)
{
    // Any touch that ends on the line, also one that moved along it on the way.
    const auto* touch = static_cast<kp::TouchEvent&>(e).getTouch(agreementArea.get(), kp::TouchPhase::ENDED);
    // Bounds and touch point are both taken in the quad's own coordinates, so its place on the
    // screen does not matter. A finger lifted outside the quad opens nothing.
    if (!touch || !agreementArea->getBounds(agreementArea.get()).contains(touch->getLocation(agreementArea.get())))
        return;
    if (Network::isConnected())
        Framework::showScreen(ViewEnum::POLICY_VIEW);
    else
        PopupManager::showNetworkPopup();
}
