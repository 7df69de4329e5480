#pragma once
// Sign-in: user name and password, or QQ through the social SDK. The SDK's
// three callbacks are set once, when the screen is built, and handle a QQ
// result whichever screen is current.
#include "app/view/element/AccountScreen.h"

class LoginController;
namespace kx {
class SocialSdk;
}

class LoginView : public AccountScreen {
public:
    static constexpr const char* QQ_LOADING_TEXT = "正在登陆中";
    static constexpr int QQ_SOURCE = 1; // the service's number for QQ accounts

    LoginView(std::shared_ptr<ModelBase> model, std::shared_ptr<LoginController> controller);
    ~LoginView() override;

    std::shared_ptr<kp::Button> loginButton;
    std::shared_ptr<kp::Button> qqButton;

private:
    void login();
    void qqLogin();
    void qqComplete(int platform, const std::string& action, const kp::Value& result);

    std::shared_ptr<LoginController> login_;
    std::weak_ptr<kx::SocialSdk> sdk_; // the SDK holding this screen's callbacks
};
