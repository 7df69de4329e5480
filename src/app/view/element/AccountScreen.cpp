/*
 * Builds the frame of an account screen and offers helpers with which a derived class adds its
 * inputs and text lines. The constructor makes only the background, header and back button. The
 * derived class has to fill usernameInput and passwordInput before the first update(), which uses
 * both unchecked.
 */
#include "app/view/element/AccountScreen.h"

#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Scale9Image.h"

namespace {
// Borders of 20 stay unstretched: 20 + 410 + 20 = 450 and 20 + 28 + 20 = 68, the size of an input.
const QRectF INPUT_GRID(20, 20, 410, 28);
}

AccountScreen::AccountScreen(std::shared_ptr<ModelBase> model_, std::shared_ptr<IController> controller_,
                             const std::string& title)
    : ViewBase(std::move(model_), std::move(controller_))
{
    bg->setColor(ColorEnum::MAIN);
    backButton = std::make_shared<kp::Button>();
    backButton->setDefaultSkin(TextureUtil::getImage(AtlasEnum::BACK));
    setHeader(title, ColorEnum::MAIN, kp::TextFormat{UiManager::font, SizeEnum::BIG, ColorEnum::WHITE, true},
              backButton, nullptr, [this] { back(); });
}

// Adds the input to the screen and returns it; keeping it in the right member is left to the
// caller.
std::shared_ptr<kp::TextInput> AccountScreen::addInput(const std::string& prompt, bool isPassword, double y)
{
    auto input = UiUtil::getTextInput(TextureUtil::getScale9Image(AtlasEnum::INPUT_BG, INPUT_GRID), centreX(INPUT_WIDTH),
                                      y, INPUT_WIDTH, INPUT_HEIGHT, UiManager::font, ColorEnum::BLACK, SizeEnum::NORMAL,
                                      prompt, MAX_CHARS, isPassword);
    addChild(input);
    return input;
}

// The line is as wide as the screen's base width and centres its text, so it needs no x of its
// own.
std::shared_ptr<kp::TextRenderer> AccountScreen::addLine(const std::string& text, double y, std::uint32_t color,
                                                         int size)
{
    auto line = UiUtil::getTextField(text, 0, y, Framework::baseWidth, std::nullopt, UiManager::font, color, size, false,
                                     false, false, std::nullopt, "center");
    line->setTouchable(false);
    addChild(line);
    return line;
}

double AccountScreen::centreX(double width) { return (Framework::baseWidth - width) / 2; }

void AccountScreen::update(const kp::Value&)
{
    backButton->setTouchable(true);
    UiManager::hideMenu();
    usernameInput->setText("");
    passwordInput->setText("");
}

// Touch goes off first, so a second tap during the change of screen does not ask for it again.
// update() turns it back on.
void AccountScreen::back()
{
    backButton->setTouchable(false);
    Framework::showScreen(ViewEnum::START_VIEW);
}
