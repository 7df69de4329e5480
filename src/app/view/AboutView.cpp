/*
 * Configures WebPageScreen with a fixed title, path and view id.
 */
#include "app/view/AboutView.h"

#include "app/enum/ViewEnum.h"

AboutView::AboutView() : WebPageScreen(nullptr, nullptr, TITLE, PATH, ViewEnum::SETTING_VIEW) {}
