/*
 * Checks the framework's UI builders, the screen base with its bars, the score colours, the tab
 * menu and the shared animation frames against a real stage of 720 x 1280. Each case starts from a
 * fresh process state, textures of known size and colour, and a fake navigator that records the
 * screens shown. Some cases read properties of the built objects, others render the stage and
 * compare single pixels. The framework, the managers and the scheduler are global state, so the
 * fixture sets them up and resets them around each case.
 */
#include "FakeNavigator.h"
#include "support/AppStart.h"
#include "app/enum/ColorEnum.h"
#include "app/manager/AnimationManager.h"
#include "app/manager/UiManager.h"
#include "app/mobile/framework/Framework.h"
#include "app/mobile/framework/util/TextureUtil.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "app/view/element/Menu.h"
#include "app/mobile/framework/view/ViewBase.h"
#include "platform/controls/Button.h"
#include "platform/controls/Header.h"
#include "platform/controls/TextInput.h"
#include "platform/controls/TextRenderer.h"
#include "platform/display/AssetManager.h"
#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/QuadBatch.h"
#include "platform/display/Sprite.h"
#include "platform/runtime/Scheduler.h"

#include <gtest/gtest.h>

namespace {

// The framework as after a start on a 720 x 1280 Android phone, with an atlas of
// plain-coloured textures under the names the UI asks for.
class Ui : public ::testing::Test {
protected:
    // The order counts: the process state is cleared before anything is put into it, and the
    // textures are registered before a case asks for an image by name.
    void SetUp() override
    {
        support::freshProcess();
        support::phoneMetrics();
        Framework::assetManager = std::make_shared<kp::AssetManager>();
        for (const char* name : {"btn-bg-green-light", "btn-bg-green-dark"})
            Framework::assetManager->addTexture(name, kp::Texture::fromColor(230, 68, 0xFF00AA00));
        for (const char* name : {"icon-home", "icon-practice", "icon-setting"})
            Framework::assetManager->addTexture(name, kp::Texture::fromColor(40, 40, 0xFF00AA00));
        // The frame number is appended without padding, so the names run from "progress-circle0"
        // to "progress-circle99"; the other two sets follow the same pattern.
        for (int i = 0; i < 100; ++i)
            Framework::assetManager->addTexture("progress-circle" + std::to_string(i), kp::Texture::fromColor(60, 60, 0xFF0000FF));
        // 66 wide on purpose unlike the 59 that the finished frames must have, so a frame left at
        // its texture's size would be noticed.
        for (int i = 0; i < 12; ++i)
            Framework::assetManager->addTexture("parsing" + std::to_string(i), kp::Texture::fromColor(66, 66, 0xFF0000FF));
        for (int i = 0; i < 24; ++i)
            Framework::assetManager->addTexture("waiting" + std::to_string(i), kp::Texture::fromColor(40, 40, 0xFF0000FF));
        engine = std::make_unique<kp::Engine>(720, 1280);
        engine->makeCurrent();
        for (const char* id : {"unitView", "homeView", "settingView"})
            nav.add(id);
        Framework::setNavigator(&nav);
    }
    // The managers go first, while the framework and the engine they were used with still exist.
    // The navigator is a member of the fixture and outlives this call, so the pointer given to the
    // framework is valid up to the reset.
    void TearDown() override
    {
        UiManager::reset();
        AnimationManager::reset();
        Framework::reset();
        engine.reset();
        kp::Scheduler::instance().reset();
    }
    // Takes everything off the stage first, so the pixel can come only from this object or the
    // empty background. The mask cuts the alpha byte: 0xFFCFD1D2 becomes 0xCFD1D2, comparable with
    // a plain colour.
    QRgb pixelOf(const kp::DisplayObjectPtr& object, int x, int y)
    {
        engine->stage().removeChildren();
        engine->stage().addChild(object);
        return engine->renderToImage().pixel(x, y) & 0xFFFFFF;
    }
    std::unique_ptr<kp::Engine> engine;
    FakeNavigator nav;
};

TEST_F(Ui, ButtonFollowsTheUnsetRule)
{
    auto up = TextureUtil::getImage("btn-bg-green-light");
    auto down = TextureUtil::getImage("btn-bg-green-dark");
    // Position is left unset and must end up as 0, while 230 x 68 is given. The up skin must also
    // serve as the default skin and be the one shown before any touch.
    auto b = UiUtil::getButton("确定", std::nullopt, std::nullopt, 230, 68, up, down, "sans", 0xFFFFFF, 30);
    EXPECT_EQ(b->x(), 0);
    EXPECT_EQ(b->y(), 0);
    EXPECT_DOUBLE_EQ(b->width(), 230);
    EXPECT_DOUBLE_EQ(b->height(), 68);
    EXPECT_EQ(b->upSkin(), up);
    EXPECT_EQ(b->defaultSkin(), up);
    EXPECT_EQ(b->downSkin(), down);
    EXPECT_EQ(b->currentSkin(), up.get());
    const kp::TextFormat f = b->labelTextFormat();
    EXPECT_EQ(f, (kp::TextFormat{"sans", 30, 0xFFFFFF, false, false, "left"}));

    // 0 is unset: the measured size of a 200-wide skin, not 0.
    auto skin = TextureUtil::getQuad(200, 50, 0x123456);
    auto zero = UiUtil::getButton("", 0, 0, 0, 0, skin, nullptr);
    EXPECT_DOUBLE_EQ(zero->width(), 200);
    EXPECT_DOUBLE_EQ(zero->height(), 50);
    // Here the position is given and the size is not, the reverse of the first button.
    auto placed = UiUtil::getButton("x", 15, 25, std::nullopt, std::nullopt, skin, nullptr);
    EXPECT_EQ(placed->x(), 15);
    EXPECT_EQ(placed->y(), 25);
}

TEST_F(Ui, TextFieldWrapsAndStyleSheetReplacesTheFormat)
{
    auto plain = UiUtil::getTextField("hello", 10, std::nullopt, 300, std::nullopt, "sans", 0x333333, 30, true);
    EXPECT_TRUE(plain->wordWrap());
    EXPECT_EQ(plain->x(), 10);
    EXPECT_EQ(plain->textFormat(), (kp::TextFormat{"sans", 30, 0x333333, true, false, "left"}));
    // With a style sheet the font "sans" and size 30 passed here must not reach the field: its
    // format stays a default one, and the markup is gone from the plain text.
    auto html = UiUtil::getTextField("<span class='red'>59</span>", {}, {}, {}, {}, "sans", 0, 30, false, false, true,
                                     std::string(".red { color: #FD576E; }"));
    EXPECT_TRUE(html->isHtml());
    EXPECT_EQ(html->textFormat(), kp::TextFormat{});
    EXPECT_EQ(html->plainText(), "59");
    EXPECT_NE(UiUtil::getTextFormat("sans", 24), UiUtil::getTextFormat("sans", 24)) << "always a new format";
}

TEST_F(Ui, TextInputPaddedOnlyWithASkin)
{
    auto bare = UiUtil::getTextInput(nullptr, {}, {}, 400, 68, std::string("sans"), 0x333333, 30, "请输入班级号");
    // Width and height are 0 here, which counts as unset, so the 450 x 68 skin decides the size.
    // The 20 after the prompt is the character limit; the bare input omits it and gets 15.
    auto skinned = UiUtil::getTextInput(TextureUtil::getQuad(450, 68, 0xFFFFFF), 20, 0, 0, 0, std::string("sans"),
                                        0x333333, 30, "用户名", 20, true);
    bare->validate();
    skinned->validate();
    // The text sits at 0 without a skin and at 25, 15 with one, so the padding depends on the skin
    // and not on the size.
    EXPECT_EQ(bare->idleRenderer().x(), 0);
    EXPECT_EQ(skinned->idleRenderer().x(), 25);
    EXPECT_EQ(skinned->idleRenderer().y(), 15);
    EXPECT_EQ(skinned->x(), 20);
    EXPECT_DOUBLE_EQ(skinned->width(), 450) << "0 leaves the skin's width";
    EXPECT_EQ(bare->maxChars(), 15);
    EXPECT_EQ(skinned->maxChars(), 20);
    EXPECT_FALSE(bare->displayAsPassword());
    EXPECT_TRUE(skinned->displayAsPassword());
    EXPECT_EQ(bare->promptTextFormat(), (kp::TextFormat{"sans", 30, 0xCCCCCC}));
    EXPECT_EQ(bare->fontSize(), 30);
}

TEST_F(Ui, ScreenBaseBackgroundAndBars)
{
    // Set before the view is built, because the background already has to carry this colour when
    // the constructor returns.
    Framework::colors["background"] = 0xF0F0F0;
    ViewBase view;
    EXPECT_DOUBLE_EQ(view.scaleX(), 1.125);
    ASSERT_EQ(view.getChildAt(0), view.bg.get());
    // The background is measured in design units: 720 / 1.125 = 640 wide and 1280 / 1.125, about
    // 1137.8, high, which the view's scale turns back into the full screen.
    EXPECT_DOUBLE_EQ(view.bg->quadWidth(), 640);
    EXPECT_DOUBLE_EQ(view.bg->quadHeight(), 1280 / 1.125);
    EXPECT_EQ(view.bg->color(), 0xF0F0F0u);
    EXPECT_FALSE(view.bg->touchable());
    EXPECT_EQ(view.bg->blendMode(), kp::BlendMode::NONE);

    int left = 0, right = 0;
    auto back = TextureUtil::getQuad(80, 88, 0);
    // The right side gets a callback but no item, the left side gets both. Triggering the left
    // item must therefore raise only the left counter.
    view.setHeader("", 0x3B9EE3, std::nullopt, back, nullptr, [&] { ++left; }, [&] { ++right; });
    EXPECT_EQ(view.header->title(), "");
    EXPECT_DOUBLE_EQ(view.header->height(), 88);
    EXPECT_EQ(view.header->leftItems(), std::vector<kp::DisplayObjectPtr>{back});
    EXPECT_TRUE(view.header->rightItems().empty());
    back->dispatchEventWith(kp::Event::TRIGGERED);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 0) << "a callback without its item is not bound";

    view.setSubHeader("Unit 1", 0xCFD1D2, kp::TextFormat{"sans", 30, 0});
    // The sub header starts where the 88 high header ends.
    EXPECT_DOUBLE_EQ(view.subHeader->y(), 88);
    EXPECT_DOUBLE_EQ(view.subHeader->height(), 44);
    EXPECT_EQ(view.subHeader->title(), "Unit 1");
    EXPECT_EQ(view.subHeader->titleTextFormat(), (kp::TextFormat{"sans", 30, 0}));
    // Keeps the first bar alive and reachable after the field is pointed at the second one.
    auto first = view.header;
    view.setHeader("again");
    EXPECT_TRUE(view.contains(first.get())) << "a second bar does not remove the first";
    // Index -1 is the last child, so the newest bar lies above the older one.
    EXPECT_EQ(view.getChildAt(-1), view.header.get());
}

TEST_F(Ui, BorderedRectanglesDrawInsideTheirSize)
{
    auto r = TextureUtil::getRectangleWithBorder(100, 70, 0xEDEDED, 0xCFD1D2);
    EXPECT_EQ(r->numQuads(), 5);
    EXPECT_EQ(r->getBounds(nullptr), QRectF(0, 0, 100, 70));
    // The border is one pixel wide and counted inside the size: for a width of 100, column 99 is
    // border and column 98 already fill. The same holds for rows 69 and 68.
    EXPECT_EQ(pixelOf(r, 99, 35), 0xCFD1D2u);
    EXPECT_EQ(pixelOf(r, 98, 35), 0xEDEDEDu);
    EXPECT_EQ(pixelOf(r, 50, 69), 0xCFD1D2u);
    EXPECT_EQ(pixelOf(r, 50, 68), 0xEDEDEDu);
    EXPECT_EQ(pixelOf(r, 100, 35), 0x000000u) << "nothing outside 100 x 70";

    // This variant has a border along the bottom alone; the left, top and right edges show the
    // fill.
    auto down = TextureUtil::getDownRectangleWithBorder(100, 70, 0xFFFFFF, 0xCFD1D2);
    EXPECT_EQ(pixelOf(down, 0, 35), 0xFFFFFFu);
    EXPECT_EQ(pixelOf(down, 50, 0), 0xFFFFFFu);
    EXPECT_EQ(pixelOf(down, 99, 35), 0xFFFFFFu);
    EXPECT_EQ(pixelOf(down, 50, 69), 0xCFD1D2u);
    // A missing name is an error when an image is wanted but a plain null when just the texture is
    // asked for, so callers of the second must test the result.
    EXPECT_THROW(TextureUtil::getImage("no-such-texture"), std::invalid_argument);
    EXPECT_EQ(TextureUtil::getTexture("no-such-texture"), nullptr);
}

TEST_F(Ui, ScoreColourEdges)
{
    // Both sides of each limit are listed: 59 and 60, 79 and 80, then -1 and 101 just outside the
    // range. A null colour means that no value may come back.
    const std::pair<int, const char*> cases[] = {{0, "red"}, {59, "red"}, {60, "orange"}, {79, "orange"},
                                                 {80, "green"}, {100, "green"}, {-1, nullptr}, {101, nullptr}};
    for (const auto& [score, colour] : cases) {
        const auto got = UiManager::getScoreColor(score);
        if (colour)
            EXPECT_EQ(got.value_or("none"), colour) << score;
        else
            EXPECT_FALSE(got) << score;
    }
}

TEST_F(Ui, MenuJoinsTheStageAtTheFirstShowAndTapsShowTheTabsScreen)
{
    UiManager::init(nullptr);
    Menu* menu = UiManager::menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(UiManager::font, "sans");
    // The bar is 88 design units high, so 88 * 1.125 = 99 pixels, and its top is at 1280 - 99 =
    // 1181.
    EXPECT_DOUBLE_EQ(menu->y(), 1280 - 88 * 1.125);
    EXPECT_DOUBLE_EQ(menu->width(), 720);
    EXPECT_EQ(menu->numTabs(), 3);
    EXPECT_EQ(menu->dataProvider()[1].label, "报告");
    EXPECT_EQ(menu->tabAt(2)->labelTextFormat(), (kp::TextFormat{"sans", 24, 0xFFFFFF, true}));

    // Hiding before the first show must not put the menu on the stage.
    UiManager::hideMenu();
    EXPECT_EQ(menu->stage(), nullptr);
    int changes = 0;
    menu->addEventListener(kp::Event::CHANGE, [&](kp::Event&) { ++changes; });
    UiManager::showMenu(1);
    EXPECT_EQ(menu->stage(), &engine->stage());
    EXPECT_TRUE(menu->visible());
    EXPECT_EQ(menu->selectedIndex(), 1);
    EXPECT_EQ(changes, 1);
    UiManager::showMenu(1);
    EXPECT_EQ(changes, 1) << "the selected tab is not selected again";
    EXPECT_TRUE(nav.shown.empty()) << "a screen selecting its own tab is not shown again";

    // Unselected tabs are MAIN, the selected one MAIN_LIGHT.
    const QImage shot = engine->renderToImage();
    // Row 1185, four pixels below the bar's top. With three tabs on 720 pixels each is 240 wide,
    // so x = 5 lies in the first tab and x = 245 in the second, the selected one.
    const int y = static_cast<int>(1280 - 88 * 1.125) + 4;
    EXPECT_EQ(shot.pixel(5, y) & 0xFFFFFF, ColorEnum::MAIN);
    EXPECT_EQ(shot.pixel(240 + 5, y) & 0xFFFFFF, ColorEnum::MAIN_LIGHT);

    // A tap on "设置" (the right third) shows the settings screen.
    const double tapY = 1280 - 10;
    // x = 650 lies in the third tab, which spans 480 to 720. Both phases use the same touch id and
    // point, so they form a tap without movement.
    engine->handleTouch(1, kp::TouchPhase::BEGAN, {650, tapY});
    engine->handleTouch(1, kp::TouchPhase::ENDED, {650, tapY});
    EXPECT_EQ(nav.shown, std::vector<std::string>{"settingView"});
    UiManager::hideMenu();
    EXPECT_FALSE(menu->visible());
    // After a first show, hiding only makes the menu invisible; it stays on the stage.
    EXPECT_EQ(menu->stage(), &engine->stage());
}

TEST_F(Ui, FreeImageAndSharedFrames)
{
    // A null image must be accepted without effect.
    UiManager::freeImage(nullptr);
    auto holder = std::make_shared<kp::Sprite>();
    auto img = TextureUtil::getImage("icon-home");
    holder->addChild(img);
    UiManager::freeImage(img);
    EXPECT_EQ(holder->numChildren(), 0);

    // Builds the frames from the textures registered in the fixture's set-up, so those must exist
    // before this call.
    AnimationManager::init();
    EXPECT_EQ(AnimationManager::progressCircles.size(), 100u);
    ASSERT_EQ(AnimationManager::parsings.size(), 12u);
    EXPECT_DOUBLE_EQ(AnimationManager::parsings[11]->width(), 59);
    // Half of the difference between the frame's 59 and the texture's 66: (59 - 66) / 2 = -3.5.
    EXPECT_DOUBLE_EQ(AnimationManager::parsings[11]->x(), -3.5);
    EXPECT_EQ(AnimationManager::waitings.size(), 24u);
    // The very same texture object as in the asset manager, not a copy.
    EXPECT_EQ(AnimationManager::waitings[23], Framework::assetManager->getTexture("waiting23"));
}

} // namespace
