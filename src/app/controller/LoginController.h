#pragma once
// Sign-in with user name and password, or with the QQ account's open id. The
// answer (both methods answer "loginComplete") writes the pupil's student row,
// the app state and the store "keltura", then shows the next set-up step.
#include "app/controller/AccountController.h"

class Statement;

class LoginController : public AccountController {
public:
    static constexpr const char* STORE = "keltura";

    explicit LoginController(std::shared_ptr<ModelBase> model);

    void login(const std::string& username, const std::string& password, int syncTime,
               std::shared_ptr<kp::TextRenderer> message);
    void otherLogin(const std::string& openId, const std::string& name, int platform,
                    std::shared_ptr<kp::TextRenderer> message);

    // After sign-in: the school, then the book (set and in the local table), else the unit map.
    static std::string nextScreen(const Statement& statement);

private:
    void loginComplete(const kp::Value& answer);
};
