/*
 * Signs the user in by name and password or through QQ; both ways end in the login controller,
 * which is given messageLine too. On the QQ path qqLogin() opens the loading overlay and asks the
 * SDK for the user's data, and qqComplete() stores the answer in the shared Statement before it
 * calls otherLogin(). Each of the three SDK callbacks closes the overlay.
 */
#include "app/view/LoginView.h"

#include "app/ane/Expand.h"
#include "app/ane/Network.h"
#include "app/controller/LoginController.h"
#include "app/enum/AtlasEnum.h"
#include "app/enum/ColorEnum.h"
#include "app/enum/SizeEnum.h"
#include "app/manager/PopupManager.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/model/Statement.h"
#include "app/view/element/AccountButton.h"
#include "platform/controls/Button.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/Image.h"

#include <vector>

// The base class is initialised first and gets a copy of the controller pointer; only then is the
// pointer moved into login_.
LoginView::LoginView(std::shared_ptr<ModelBase> model_, std::shared_ptr<LoginController> controller_)
    : AccountScreen(std::move(model_), controller_, "登录Keltura"), login_(std::move(controller_))
{
    usernameInput = addInput("用户名", false, 160);
    passwordInput = addInput("密码", true, 260);

    loginButton = AccountButton::make("登 录", true, INPUT_WIDTH);
    loginButton->setPosition(centreX(INPUT_WIDTH), 380);
    loginButton->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { login(); });
    addChild(loginButton);

    messageLine = addLine("", 470, MESSAGE_COLOR, SizeEnum::SAMLL);
    addLine("——— 快捷登录 ———", 600, ColorEnum::WHITE, SizeEnum::SAMLL);

    qqButton = std::make_shared<kp::Button>();
    qqButton->setDefaultSkin(TextureUtil::getImage(AtlasEnum::QQ_BTN));
    qqButton->setPosition(centreX(100), 660);
    qqButton->addEventListener(kp::Event::TRIGGERED, [this](kp::Event&) { qqLogin(); });
    addChild(qqButton);

    // Held weakly, so the destructor can reach the SDK that was given the callbacks without
    // keeping it alive.
    sdk_ = Statement::socialSdk;
    if (Statement::socialSdk)
        Statement::socialSdk->setPlatformActionListener(
            [this](int platform, const std::string& action, const kp::Value& result) {
                qqComplete(platform, action, result);
            },
            [](int, const std::string&, const kp::Value&) { Expand::LoadingClose(); },
            [](int, const std::string&) { Expand::LoadingClose(); });
}

LoginView::~LoginView()
{
    // The first callback captures this and must not outlive the screen. If the SDK is already
    // gone, there is nothing to unset.
    if (auto sdk = sdk_.lock())
        sdk->setPlatformActionListener(nullptr, nullptr, nullptr);
}

void LoginView::login()
{
    if (!Network::isConnected()) {
        PopupManager::showNetworkPopup();
        return;
    }
    login_->login(usernameInput->text(), passwordInput->text(), Statement::getInstance().syncTime, messageLine);
}

void LoginView::qqLogin()
{
    Expand::Loading(QQ_LOADING_TEXT);
    if (Statement::socialSdk)
        Statement::socialSdk->getUserInfo(kx::SocialSdk::QQ);
}

namespace {

// The open id is the second-to-last piece of the profile picture's address.
std::optional<std::string> openIdOf(const std::string& figure)
{
    std::vector<std::string> pieces;
    std::string piece;
    // Splits at each slash: "x/ID/40" gives x, ID and 40, so the result is ID. A text without a
    // slash has one piece and gives nothing, as does "x//40", whose second-to-last piece is empty.
    for (char c : figure) {
        if (c == '/') {
            pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // The last piece has no slash after it and is added here, even when empty, so "x/ID/" also
    // gives ID.
    pieces.push_back(piece);
    if (pieces.size() < 2 || pieces[pieces.size() - 2].empty())
        return std::nullopt;
    return pieces[pieces.size() - 2];
}

} // namespace

void LoginView::qqComplete(int, const std::string& action, const kp::Value& result)
{
    // Closed before any check, so the early return below does not leave the overlay open.
    Expand::LoadingClose();
    Statement& s = Statement::getInstance();
    // A result that is no object, or a picture that is no string, ends up as a missing open id and
    // takes the reset path.
    const kp::Value figure = result.is_object() ? result.value("figureurl_qq_1", kp::Value()) : kp::Value();
    const std::optional<std::string> openId = figure.is_string() ? openIdOf(figure.get<std::string>()) : std::nullopt;
    // On any mismatch the stored QQ data is wiped and no login is sent.
    if (!s.isQQLogin() || action != kx::SocialSdk::ACTION_USER_INFO || !openId) {
        s.openId.clear();
        s.QQnickname.clear();
        s.QQhead.clear();
        return;
    }
    s.openId = *openId;
    // Nickname and picture are written together, and only when the nickname is a string.
    if (const kp::Value nickname = result.value("nickname", kp::Value()); nickname.is_string()) {
        s.QQnickname = nickname.get<std::string>();
        s.QQhead = figure.get<std::string>();
    }
    login_->otherLogin(s.openId, s.QQnickname, QQ_SOURCE, messageLine);
}
