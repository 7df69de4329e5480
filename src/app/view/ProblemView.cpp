/*
 * Hands the title, the page path and the settings screen's id to WebPageScreen.
 */
#include "app/view/ProblemView.h"

#include "app/enum/ViewEnum.h"

ProblemView::ProblemView(std::shared_ptr<ModelBase> model_, std::shared_ptr<IController> controller_) : WebPageScreen(std::move(model_), std::move(controller_), TITLE, PATH, ViewEnum::SETTING_VIEW) {}
