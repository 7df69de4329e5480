/*
 * Takes a typed class number, turns it into a 32-bit integer and hands it to the controller with
 * the student's id. The text is trimmed, then tried as hexadecimal and as decimal. The same screen
 * object is reused: clean empties the input and message, and update makes the back button usable
 * again after back has locked it.
 */
#include "app/view/ClassView.h"

#include "app/ane/Network.h"
#include "app/controller/ClassController.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/enum/ViewEnum.h"
#include "app/manager/PopupManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/model/ClassModel.h"
#include "app/model/Statement.h"
#include "app/view/element/SetUpLook.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double FIELD_WIDTH = 450;
// Centres the column on the 640 wide layout: (640 - 450) / 2 = 95.
constexpr double FIELD_X = (640 - FIELD_WIDTH) / 2;

// A decimal number as the whole text: sign, digits, point, digits, exponent.
bool readDecimal(const std::string& s, double& out)
{
    // digits counts both sides of the point, so "5." and ".5" pass while "." fails.
    std::size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // An exponent needs at least one digit of its own: "1e3" passes, "1e" and "1e+" fail.
        std::size_t j = i + 1, expDigits = 0;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j, ++expDigits;
        if (expDigits == 0)
            return false;
        i = j;
    }
    if (i != s.size())
        return false;
    // strtod alone would also take "inf", "nan" or a numeric prefix such as "12" in "12a", hence
    // the full scan before it.
    out = std::strtod(s.c_str(), nullptr);
    return true;
}

// "0x1F": a hexadecimal integer, no sign.
bool readHex(const std::string& s, double& out)
{
    // At least one digit must follow the prefix, so "0x" is refused.
    if (s.size() < 3 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X'))
        return false;
    out = 0;
    for (std::size_t i = 2; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (!std::isxdigit(c))
            return false;
        // For "0x1F" the total goes 1, then 1 * 16 + 15 = 31. Summing in a double avoids integer
        // overflow on long input, though digits beyond 53 bits are rounded.
        out = out * 16 + (std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return true;
}

} // namespace

std::int32_t ClassView::classNumberOf(const std::string& text)
{
    const char* spaces = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(spaces);
    if (first == std::string::npos)
        return 0;
    // first exists, so a last non-blank character does too and the length is at least 1.
    const std::string s = text.substr(first, text.find_last_not_of(spaces) - first + 1);
    double number = 0;
    // A failed readHex may leave a partial total in number; readDecimal overwrites it on success,
    // and otherwise 0 is returned. A signed "-0x1F" matches neither form.
    if (!readHex(s, number) && !readDecimal(s, number))
        return 0;
    // "1e999" is well formed but overflows to infinity, which cannot be converted.
    if (!std::isfinite(number))
        return 0;
    // The remainder by 2^32 brings the value into cast range: "12.7" gives 12 and "4294967297"
    // gives 1.
    double wrapped = std::fmod(std::trunc(number), 4294967296.0);
    // fmod keeps the sign, so "-1" is lifted to 4294967295, which the final cast turns back into
    // -1.
    if (wrapped < 0)
        wrapped += 4294967296.0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wrapped));
}

// The base receives copies before the controller pointer is moved into the member.
ClassView::ClassView(std::shared_ptr<ClassModel> model_, std::shared_ptr<ClassController> controller_)
    : ViewBase(model_, controller_), classController_(std::move(controller_))
{
    backBtn = SetUpLook::backButton();
    setHeader("加入班级", ColorEnum::MAIN, SetUpLook::headerFormat(), backBtn, nullptr, [this] { back(); });

    // y runs down the column, each step adding a control's height and the gap below it: the input
    // sits at HEADER_HEIGHT + 60, the message at + 138 and the confirm button at + 198.
    double y = HEADER_HEIGHT + 60;
    classInput = UiUtil::getTextInput(TextureUtil::getImage(AtlasEnum::INPUT_BG), FIELD_X, y, FIELD_WIDTH, 68,
                                      UiManager::font, ColorEnum::BLACK, SizeEnum::NORMAL, "请输入班级号", 15);
    addChild(classInput);
    y += 68 + 10;
    validateTxt = SetUpLook::messageLine(FIELD_X, y, FIELD_WIDTH);
    addChild(validateTxt);
    y += 40 + 20;
    confirmBtn = SetUpLook::greenButton("确定", FIELD_X, y, FIELD_WIDTH);
    confirmBtn->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { confirm(); });
    addChild(confirmBtn);
    y += SetUpLook::WIDE_BUTTON_HEIGHT + 30;
    noClassBtn = SetUpLook::borderButton("没有班级号", FIELD_X, y, FIELD_WIDTH);
    noClassBtn->addEventListener(kp::Event::TRIGGERED,
                                 [](kp::Event&) { Framework::showScreen(ViewEnum::SETTING_VIEW); });
    addChild(noClassBtn);
}

void ClassView::update(const kp::Value&)
{
    UiManager::hideMenu();
    backBtn->setTouchable(true);
}

// Clears both texts so that neither an old message nor an old number carries over.
void ClassView::clean()
{
    validateTxt->setText("");
    classInput->setText("");
}

void ClassView::confirm()
{
    // Without a connection the controller is not called and the typed text stays in place.
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    // Unreadable or empty text is not stopped here: it reaches setClass as 0, along with the
    // message line.
    classController_->setClass(model->vo->statement->studentId, classNumberOf(classInput->text()), validateTxt);
}

void ClassView::back()
{
    // Blocks repeated taps until update enables the button again.
    backBtn->setTouchable(false);
    // A studentId of 0 or below leads to the login screen, a positive one to the settings.
    Framework::showScreen(model->vo->statement->studentId <= 0 ? ViewEnum::LOGIN_VIEW : ViewEnum::SETTING_VIEW);
}
