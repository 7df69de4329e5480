#pragma once
// A new account: the user name and password are checked here before the
// request; the answer writes the new pupil's student row, the app state and
// the store "keltura", then shows the school selection.
#include "app/controller/AccountController.h"

class RegisterController : public AccountController {
public:
    explicit RegisterController(std::shared_ptr<ModelBase> model);

    void register_(const std::string& username, const std::string& password, std::shared_ptr<kp::TextRenderer> message);

    // The message for inputs that fail the checks; empty when they pass.
    static std::string check(const std::string& username, const std::string& password);

private:
    void registerComplete(const kp::Value& answer);
};
