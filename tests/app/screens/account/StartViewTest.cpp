// The start screen: its picture, the two buttons where they belong and where they lead.
#include "AccountFixture.h"

#include "app/view/StartView.h"
#include "platform/display/Image.h"

namespace {

class StartScreen : public accounttest::AccountFixture {};

TEST_F(StartScreen, ButtonsLeadToRegistrationAndSignIn)
{
    auto view = std::make_shared<StartView>();
    root->addChild(view);
    view->update();

    EXPECT_EQ(view->registerButton->label(), "注 册");
    EXPECT_EQ(view->loginButton->label(), "登 录");
    // Centred in the height below the picture, 108 apart.
    const double below = 1280 / 1.125 - StartView::PICTURE_HEIGHT;
    EXPECT_NEAR(view->registerButton->y(), StartView::PICTURE_HEIGHT + (below - 176) / 2, 0.01);
    EXPECT_DOUBLE_EQ(view->loginButton->y() - view->registerButton->y(), 108);
    EXPECT_DOUBLE_EQ(view->registerButton->x(), 90);
    EXPECT_DOUBLE_EQ(view->registerButton->width(), 460);
    EXPECT_DOUBLE_EQ(view->registerButton->height(), 68);
    EXPECT_EQ(view->header, nullptr);

    engine->tap(*view->registerButton);
    EXPECT_EQ(lastShown(), "registerView");
    engine->tap(*view->loginButton);
    EXPECT_EQ(lastShown(), "loginView");

    const QImage shot = shoot("startView");
    EXPECT_EQ(shot.pixel(5, 1275), qRgb(255, 255, 255)) << "white under the buttons";
}

} // namespace
