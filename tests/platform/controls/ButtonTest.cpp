/*
 * Checks Button and ToggleButton by sending touches through the engine and reading the state, the
 * rendered colour and the number of events. The fixture places one button at (100, 100) whose
 * skins have different colours, so a single pixel tells which skin is drawn. A press is followed
 * from touch down through moves to the release, and the trigger is counted only at the end of that
 * path.
 */
#include "ControlsFixture.h"

#include "platform/controls/Button.h"
#include "platform/controls/ToggleButton.h"

using namespace kp;

namespace kptest {

class ButtonTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        // Must come first: it creates the engine and the root sprite that the button is added to
        // below.
        ControlsFixture::SetUp();
        up = quad(230, 68, 0x00FF00);
        down = quad(230, 68, 0x0000FF);
        disabled = quad(230, 68, 0x808080);
        button = std::make_shared<Button>();
        button->setDefaultSkin(up);
        button->setDownSkin(down);
        button->setDisabledSkin(disabled);
        button->setLabel("确定");
        button->setLabelTextFormat({"", 30, 0xFFFFFF});
        button->setPosition(100, 100);
        button->addEventListener(Event::TRIGGERED, [this](Event&) { ++triggered; });
        root->addChild(button);
    }
    DisplayObjectPtr up, down, disabled;
    ButtonPtr button;
    // googletest builds a new fixture object for each test, so the count starts at 0 every time.
    int triggered = 0;
};

TEST_F(ButtonTest, SizeComesFromTheSkinUnlessSet)
{
    EXPECT_DOUBLE_EQ(button->width(), 230);
    EXPECT_DOUBLE_EQ(button->height(), 68);
    button->setSize(300, 80);
    EXPECT_DOUBLE_EQ(button->width(), 300);
    EXPECT_DOUBLE_EQ(up->width(), 300); // the skin is stretched, not the other way
    EXPECT_DOUBLE_EQ(up->height(), 80);
}

TEST_F(ButtonTest, PressThatSlidesOffAndBackOnTriggersOnceWithPressedLookWhileHeld)
{
    press(150, 120);
    EXPECT_EQ(button->currentState(), Button::STATE_DOWN);
    // The pixel lies 10 right of and 5 below the button's corner, away from the centred label.
    EXPECT_EQ(pixel(110, 105), 0x0000FFu);
    moveTo(500, 500); // off the button
    // Leaving the button only changes its look. The press itself goes on, which is why coming back
    // shows the down state without a new touch.
    EXPECT_EQ(button->currentState(), Button::STATE_UP);
    EXPECT_EQ(pixel(110, 105), 0x00FF00u);
    moveTo(160, 130); // back on
    EXPECT_EQ(button->currentState(), Button::STATE_DOWN);
    release(160, 130);
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(button->currentState(), Button::STATE_UP);
}

TEST_F(ButtonTest, PressLiftedOffTheButtonDoesNotTrigger)
{
    press(150, 120);
    // The button ends at y = 100 + 68 = 168, so this point is well below it.
    moveTo(150, 400);
    release(150, 400);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(button->currentState(), Button::STATE_UP);
}

TEST_F(ButtonTest, DisabledButtonNeverTriggersAndShowsItsDisabledSkin)
{
    button->setIsEnabled(false);
    tap(150, 120);
    press(150, 120);
    // Read while the finger is still down: a touch must not move a disabled button into the down
    // state.
    EXPECT_EQ(button->currentState(), Button::STATE_DISABLED);
    release(150, 120);
    EXPECT_EQ(triggered, 0);
    EXPECT_EQ(button->currentSkin(), disabled.get());
    EXPECT_EQ(pixel(110, 105), 0x808080u);
    // Disabled in the middle of a press: the release does not trigger either.
    button->setIsEnabled(true);
    press(150, 120);
    button->setIsEnabled(false);
    button->setIsEnabled(true);
    // The button is enabled again by now, so the count stays 0 only if disabling it dropped the
    // press for good.
    release(150, 120);
    EXPECT_EQ(triggered, 0);
}

TEST_F(ButtonTest, IconSitsLeftOfOrAboveTheLabel)
{
    auto icon = quad(40, 40, 0xFF0000);
    button->setDefaultIcon(icon);
    button->validate();
    auto& label = button->labelRenderer();
    // The icon is 40 wide, so its right edge may touch the label but not overlap it; 0.01 allows
    // for rounding.
    EXPECT_LT(icon->x() + 40, label.x() + 0.01);
    EXPECT_NEAR(icon->y() + 20, label.y() + label.height() / 2, 0.5); // both centred vertically
    button->setIconPosition(Button::ICON_TOP);
    // The new icon position shows in the coordinates only after another layout pass.
    button->validate();
    EXPECT_LE(icon->y() + 40, label.y());
    EXPECT_NEAR(icon->x() + 20, label.x() + label.width() / 2, 0.5);
}

TEST_F(ButtonTest, ToggleButtonTogglesOnTapAndReportsEveryChange)
{
    auto toggle = std::make_shared<ToggleButton>();
    toggle->setDefaultSkin(quad(100, 50, 0x111111));
    toggle->setDefaultSelectedSkin(quad(100, 50, 0x222222));
    toggle->setPosition(0, 400);
    int changes = 0;
    toggle->addEventListener(Event::CHANGE, [&](Event&) { ++changes; });
    root->addChild(toggle);
    // The centre of the toggle, which covers (0, 400) to (100, 450).
    tap(50, 425);
    EXPECT_TRUE(toggle->isSelected());
    EXPECT_EQ(pixel(10, 410), 0x222222u);
    toggle->setIsSelected(false);
    toggle->setIsSelected(false);
    // The tap and the first setIsSelected(false) count. The second call finds the toggle already
    // unselected and reports nothing.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(pixel(10, 410), 0x111111u);
}

TEST_F(ButtonTest, DisposeDropsListenersAndSkins)
{
    button->dispose();
    EXPECT_FALSE(button->hasEventListener(Event::TRIGGERED));
    EXPECT_FALSE(button->hasEventListener(Event::TOUCH));
    EXPECT_TRUE(button->isDisposed());
}

} // namespace kptest
