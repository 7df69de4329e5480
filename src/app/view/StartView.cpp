/*
 * Lays out the start screen once, in the constructor: an untouchable picture at the top and two
 * buttons below it, whose taps only ask Framework for another screen.
 */
#include "app/view/StartView.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/view/element/AccountButton.h"
#include "platform/controls/Button.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"

StartView::StartView()
{
    bg->setColor(ColorEnum::WHITE);
    auto picture = TextureUtil::getImage(AtlasEnum::START_BG);
    picture->setTouchable(false);
    addChild(picture);

    // The pair of buttons is centred in the space under the picture. With a height of 960 the
    // group takes 108 + 68 = 176, so 234 is left over and top is 550 + 117 = 667. A scale that is
    // not positive falls back to the base height, which avoids dividing by zero.
    const double height = Framework::scale > 0 ? Framework::enabledHeight / Framework::scale : Framework::baseHeight;
    const double group = BUTTON_GAP + AccountButton::HEIGHT;
    const double top = PICTURE_HEIGHT + (height - PICTURE_HEIGHT - group) / 2;
    const double x = (Framework::baseWidth - BUTTON_WIDTH) / 2;

    registerButton = AccountButton::make("注 册", true, BUTTON_WIDTH);
    registerButton->setPosition(x, top);
    registerButton->addEventListener(kp::Event::TRIGGERED,
                                     [](kp::Event&) { Framework::showScreen(ViewEnum::REGISTER_VIEW); });
    addChild(registerButton);

    loginButton = AccountButton::make("登 录", false, BUTTON_WIDTH);
    loginButton->setPosition(x, top + BUTTON_GAP);
    loginButton->addEventListener(kp::Event::TRIGGERED, [](kp::Event&) { Framework::showScreen(ViewEnum::LOGIN_VIEW); });
    addChild(loginButton);
}
