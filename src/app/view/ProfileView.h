#pragma once
// "个人资料": the user name, the real name (typed here once, while none is
// stored), the change of password, and "退出". Back stores and sends the real
// name and returns to the settings; "退出" asks first, offering "同步并退出"
// while unsynchronised learning logs exist.
#include "app/mobile/framework/view/ViewBase.h"

#include <memory>
#include <string>

class ProfileController;
namespace kp {
class Button;
class List;
class TextInput;
class TextRenderer;
}

class ProfileView : public ViewBase {
public:
    enum Row { USERNAME, REALNAME, PASSWORD };

    static constexpr const char* TITLE = "个人资料";
    static constexpr int USERNAME_SHOWN = 16; // characters before "..."

    ProfileView(std::shared_ptr<ModelBase> model, std::shared_ptr<ProfileController> controller);

    void update(const kp::Value& data = kp::Value()) override;
    void clean() override;
    void dispose() override;

    // The user name as the row shows it.
    static std::string shortName(const std::string& username);

    kp::List* list() const { return list_.get(); }
    kp::Button* backButton() const { return back_.get(); }
    kp::Button* quitButton() const { return quit_.get(); }
    kp::TextInput* realnameInput() const { return realname_.get(); }
    kp::TextRenderer* usernameText() const { return username_.get(); }

private:
    void onBack();
    void onQuit();
    void onSelect();

    std::shared_ptr<ProfileController> profile_;
    std::shared_ptr<kp::Button> back_;
    std::shared_ptr<kp::List> list_;
    std::shared_ptr<kp::TextRenderer> username_;
    std::shared_ptr<kp::TextInput> realname_;
    std::shared_ptr<kp::Button> quit_;
};
