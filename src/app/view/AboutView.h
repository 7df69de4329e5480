#pragma once
// "关于我们": the web site's page /about.html.
#include "app/view/element/WebPageScreen.h"

class AboutView : public WebPageScreen {
public:
    static constexpr const char* TITLE = "关于我们";
    static constexpr const char* PATH = "/about.html";

    AboutView();
};
