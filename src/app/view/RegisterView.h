#pragma once
// Registration: user name and password with their reminders, and the agreement
// line that opens the service agreement.
#include "app/view/element/AccountScreen.h"

class RegisterController;
namespace kp {
class Quad;
}

class RegisterView : public AccountScreen {
public:
    RegisterView(std::shared_ptr<ModelBase> model, std::shared_ptr<RegisterController> controller);

    std::shared_ptr<kp::Button> registerButton;
    std::shared_ptr<kp::TextRenderer> agreementLine;
    std::shared_ptr<kp::Quad> agreementArea;

private:
    void registerAccount();
    void openAgreement(kp::Event& e);

    std::shared_ptr<RegisterController> register_;
};
