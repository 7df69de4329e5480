#pragma once
// What the sign-in and registration controllers share: the message line of the
// last request, the loading indicator around a request, and the answer's failure
// shown in that line. A request that fails in transport brings no answer; its
// fault closes the indicator and shows the network popup, and changes nothing else.
#include "app/mobile/framework/controller/ControllerBase.h"
#include "platform/runtime/Value.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace kp {
class TextRenderer;
}

class AccountController : public ControllerBase {
public:
    static constexpr const char* LOADING_TEXT = "正在请求服务器";

protected:
    // Listens for the faults of these remote methods.
    AccountController(std::shared_ptr<ModelBase> model, std::initializer_list<const char*> methods);

    // Keeps the line for the answer; shows the indicator when a connection exists.
    void startRequest(std::shared_ptr<kp::TextRenderer> message);
    // Closes the indicator; on failure shows err_msg and gives false.
    bool takeAnswer(const kp::Value& answer);
    void setMessage(const std::string& text);

private:
    std::weak_ptr<kp::TextRenderer> message_;
};
