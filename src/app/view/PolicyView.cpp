/*
 * Hands the title, the page path and the register screen's id to WebPageScreen.
 */
#include "app/view/PolicyView.h"

#include "app/enum/ViewEnum.h"

PolicyView::PolicyView(std::shared_ptr<ModelBase> model_, std::shared_ptr<IController> controller_) : WebPageScreen(std::move(model_), std::move(controller_), TITLE, PATH, ViewEnum::REGISTER_VIEW) {}
