/*
 * Adds only a fixed title and path to WebPageScreen, whose code does the rest.
 */
#pragma once
// "常见问题": the web site's page /problem.html.
#include "app/view/element/WebPageScreen.h"

class ProblemView : public WebPageScreen {
public:
    static constexpr const char* TITLE = "常见问题";
    static constexpr const char* PATH = "/problem.html";

    ProblemView(std::shared_ptr<ModelBase> model, std::shared_ptr<IController> controller);
};
