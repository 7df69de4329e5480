/*
 * A web page screen with no behaviour of its own: it fixes the title and path for its base class.
 */
#pragma once
// "Keltura服务协议": the web site's page /policy.html.
#include "app/view/element/WebPageScreen.h"

class PolicyView : public WebPageScreen {
public:
    static constexpr const char* TITLE = "Keltura服务协议";
    static constexpr const char* PATH = "/policy.html";

    PolicyView(std::shared_ptr<ModelBase> model, std::shared_ptr<IController> controller);
};
