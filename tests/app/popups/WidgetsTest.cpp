// The popup widgets' layout rules in design units, their one-time layout and
// close, and the three screen widgets.
#include "PopupFixture.h"
#include "app/mobile/component/common/AlertPopup.h"
#include "app/mobile/component/common/Avatar.h"
#include "app/mobile/component/common/ConfirmPopup.h"
#include "app/mobile/component/common/CountInfo.h"
#include "app/mobile/component/common/MultipurposePopup.h"
#include "app/mobile/component/common/PassWordPopup.h"
#include "app/mobile/component/common/ProgressPopup.h"
#include "app/mobile/component/common/QuitIdPopup.h"
#include "app/mobile/component/common/SyncButton.h"
#include "app/mobile/component/common/WaitingPopup.h"
#include "app/mobile/framework/util/UiUtil.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"

using popuptest::PopupFixture;

namespace {

// The height of the 1280 pixel screen in design units, about 1137.78. The scale 1.125 is 720 /
// 640, which makes the design 640 wide.
constexpr double MASK_H = 1280 / 1.125;

kp::DisplayObjectPtr mask() { return std::make_shared<kp::Quad>(640, MASK_H, 0x000000); }
kp::DisplayObjectPtr box(double w, double h, std::uint32_t color = 0x3B9EE3) { return std::make_shared<kp::Quad>(w, h, color); }
kp::TextFormatPtr format(const char* align = "center") { return UiUtil::getTextFormat("sans", 30, 0, false, false, align); }

class Widgets : public PopupFixture {
protected:
    // Adds the popup to the stage (its first added-to-stage) and returns it.
    template <class T> std::shared_ptr<T> shown(std::shared_ptr<T> popup)
    {
        // Adding the popup to the stage is what lays it out. It isn't scaled here, so positions
        // read from its parts are design units.
        engine->stage().addChild(popup);
        return popup;
    }
    // The background is 600 wide in the tests that use this, so it starts at x 20. With a height
    // of 300 it starts at y 418.89.
    static double bgX() { return (640 - 600) / 2.0; }
    static double bgY(double h) { return (MASK_H - h) / 2; }
};

TEST_F(Widgets, TwoButtonsSitInTheBottomRowShiftedLeft)
{
    // The buttons differ in width and height, so a rule that took the wrong button's size would
    // show.
    auto b1 = box(230, 68), b2 = box(200, 60);
    auto p = shown(std::make_shared<ConfirmPopup>("需要下载后才能使用，确定下载吗？", format(), box(600, 300, 0xFFFFFF), b1,
                                                  b2, mask()));
    EXPECT_DOUBLE_EQ(p->background()->x(), bgX());
    EXPECT_DOUBLE_EQ(p->background()->y(), bgY(300));
    // The 20 between the buttons isn't part of the centring: 20 + (600 - 430) / 2 - 20 gives x 85,
    // and the second button follows at 335. The pair thus has 65 free on its left and 85 on its
    // right.
    EXPECT_DOUBLE_EQ(b1->x(), bgX() + (600 - 230 - 200) / 2.0 - 20);
    EXPECT_DOUBLE_EQ(b2->x(), b1->x() + 230 + 20);
    // Each button stands 30 above the background's lower edge by its own height, so the lower
    // edges line up and the tops don't: 620.89 against 628.89.
    EXPECT_DOUBLE_EQ(b1->y(), bgY(300) + 300 - 68 - 30);
    EXPECT_DOUBLE_EQ(b2->y(), bgY(300) + 300 - 60 - 30);
    kp::TextRenderer* m = p->messageText();
    EXPECT_DOUBLE_EQ(m->x(), bgX());
    EXPECT_DOUBLE_EQ(m->width(), 600);
    // The text is centred in the space above the button row, measured with the first button's
    // height of 68.
    EXPECT_DOUBLE_EQ(m->y(), bgY(300) + (300 - m->height() - 68 - 30) / 2);
    // The mask first, then the background, and the mask takes every touch.
    EXPECT_EQ(p->getChildAt(0), p->mask());
    EXPECT_EQ(p->getChildAt(1), p->background());
    EXPECT_EQ(p->hitTest({5, 5}, true), p->mask());
}

TEST_F(Widgets, AnAlertKeepsItsLineAndAConfirmationWrapsIt)
{
    const std::string longLine = "这一行很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长";
    auto alert = shown(std::make_shared<AlertPopup>(longLine, format(), box(600, 300), box(230, 68), mask()));
    auto confirm = shown(std::make_shared<ConfirmPopup>(longLine, format(), box(600, 300), box(230, 68), box(230, 68),
                                                        mask()));
    auto oneLine = shown(std::make_shared<AlertPopup>("短", format(), box(600, 300), box(230, 68), mask()));
    // The text is wider than the background and still has the height of a single short line, so it
    // was neither wrapped nor shrunk to fit.
    EXPECT_FALSE(alert->messageText()->wordWrap());
    EXPECT_GT(alert->messageText()->textWidth(), 600);
    EXPECT_DOUBLE_EQ(alert->messageText()->textHeight(), oneLine->messageText()->textHeight());
    EXPECT_TRUE(confirm->messageText()->wordWrap());
    // Two lines are about twice as high as one. The factor 1.5 tells them apart without depending
    // on the font's exact line height.
    EXPECT_GT(confirm->messageText()->textHeight(), 1.5 * alert->messageText()->textHeight());
    // A line break is the only break an alert makes.
    auto twoLines = shown(std::make_shared<AlertPopup>("一\n二", format(), box(600, 300), box(230, 68), mask()));
    EXPECT_GT(twoLines->messageText()->textHeight(), 1.5 * oneLine->messageText()->textHeight());
    // One button, centred in the bottom row.
    auto* b = alert->button();
    // Unlike the two-button row, this one has no shift to the left: 20 + 185 gives x 205.
    EXPECT_DOUBLE_EQ(b->x(), bgX() + (600 - 230) / 2.0);
    EXPECT_DOUBLE_EQ(b->y(), bgY(300) + 300 - 68 - 30);
}

TEST_F(Widgets, MultipurposePlacesOneButtonLeftOfCentreAndTheContentAtTheBackground)
{
    auto one = shown(std::make_shared<MultipurposePopup>("", "请到“手机设置>隐私>麦克风”打开", format(), format(),
                                                         box(600, 400), box(230, 68), nullptr, mask()));
    EXPECT_EQ(one->button2(), nullptr);
    // The shift by 20 stays even with a single button, so it stands at x 185, where an alert's
    // button would be at 205.
    EXPECT_DOUBLE_EQ(one->button1()->x(), bgX() + (600 - 230) / 2.0 - 20);
    EXPECT_DOUBLE_EQ(one->button1()->y(), bgY(400) + 400 - 68 - 30);
    EXPECT_DOUBLE_EQ(one->contentText()->x(), bgX());
    const double h = one->contentText()->height();
    // Centred above the button row as in the other popups, then moved down by 10.
    EXPECT_DOUBLE_EQ(one->contentText()->y(), bgY(400) + (400 - h - 68 - 30) / 2 + 10);
    EXPECT_TRUE(one->contentText()->wordWrap());

    auto two = shown(std::make_shared<MultipurposePopup>("录音小助手：", "1.请在较安静的环境录音；", format("left"),
                                                         format("left"), box(600, 500), box(230, 68), box(230, 68), mask()));
    EXPECT_DOUBLE_EQ(two->titleText()->x(), bgX() + 50);
    EXPECT_DOUBLE_EQ(two->titleText()->y(), bgY(500) + 20);
    // The title is moved in by 50 but keeps the full width of 600.
    EXPECT_DOUBLE_EQ(two->titleText()->width(), 600);
    EXPECT_DOUBLE_EQ(two->contentText()->x(), bgX() + 50);
    // 20 + 70 - 20 gives x 70 for the first button; the second follows after 230 + 20, at x 320.
    EXPECT_DOUBLE_EQ(two->button1()->x(), bgX() + (600 - 460) / 2.0 - 20);
    EXPECT_DOUBLE_EQ(two->button2()->x(), two->button1()->x() + 250);
}

TEST_F(Widgets, QuitIdStacksThreeButtonsOrPutsTwoInTheBottomRow)
{
    auto b1 = box(490, 68), b2 = box(490, 68), b3 = box(490, 68);
    auto three = shown(std::make_shared<QuitIdPopup>("您有学习信息未同步，是否退出？", format(), b1, b2, b3, box(600, 400),
                                                     mask()));
    const double top = bgY(400);
    // The tops lie at 100, 198 and 296 below the background's top, so the third button ends at 364
    // of 400.
    EXPECT_DOUBLE_EQ(b1->y(), top + 100);
    EXPECT_DOUBLE_EQ(b2->y(), top + 100 + 68 + 30);
    EXPECT_DOUBLE_EQ(b3->y(), top + 100 + 2 * (68 + 30));
    for (auto* b : {b1.get(), b2.get(), b3.get()})
        EXPECT_DOUBLE_EQ(b->x(), bgX() + (600 - 490) / 2.0);
    EXPECT_FALSE(three->titleText()->wordWrap());
    EXPECT_DOUBLE_EQ(three->titleText()->x(), bgX());
    EXPECT_DOUBLE_EQ(three->titleText()->y(), top + 20);

    auto c1 = box(230, 68), c2 = box(230, 68);
    // The missing third button selects the other layout: both buttons go to the bottom row, at the
    // fixed offsets 50 and 300 from the background.
    shown(std::make_shared<QuitIdPopup>("\n确定退出账号？", format(), c1, c2, nullptr, box(600, 300), mask()));
    EXPECT_DOUBLE_EQ(c1->x(), bgX() + 50);
    EXPECT_DOUBLE_EQ(c2->x(), bgX() + 300);
    EXPECT_DOUBLE_EQ(c1->y(), bgY(300) + 300 - 68 - 30);
}

TEST_F(Widgets, PasswordAndProgressPopupsFollowTheirColumns)
{
    auto oldIn = box(450, 68), newIn = box(450, 68), line = box(480, 68);
    auto pw = shown(std::make_shared<PassWordPopup>("修改密码:", format(), oldIn, newIn, line, box(600, 400), box(230, 68),
                                                    box(230, 68), mask()));
    const double top = bgY(400);
    EXPECT_DOUBLE_EQ(pw->titleText()->y(), top + 20);
    // Both kinds of box are centred in the 600: (600 - 450) / 2 gives 75 for the inputs and (600 -
    // 480) / 2 gives 60 for the wider line.
    EXPECT_DOUBLE_EQ(oldIn->x(), bgX() + 75);
    EXPECT_DOUBLE_EQ(oldIn->y(), top + 20 + 80);
    // Each part starts 20 below the one above it, so the column stands at 100, 188 and 276 below
    // the background's top.
    EXPECT_DOUBLE_EQ(newIn->y(), oldIn->y() + 68 + 20);
    EXPECT_DOUBLE_EQ(line->x(), bgX() + 60);
    EXPECT_DOUBLE_EQ(line->y(), newIn->y() + 68 + 20);
    EXPECT_DOUBLE_EQ(pw->button1()->x(), bgX() + 50);

    auto bar = std::make_shared<kp::ProgressBar>();
    bar->setMaximum(100);
    bar->setBackgroundSkin(box(540, 30, 0xCFD1D2));
    bar->setFillSkin(box(1, 28));
    auto pp = shown(std::make_shared<ProgressPopup>("正在下载课程包，请稍候...", format(), bar, box(600, 300), box(230, 68),
                                                    mask()));
    kp::TextRenderer* m = pp->messageText();
    EXPECT_FALSE(m->wordWrap());
    // Sits 30 higher than an alert's text would, which makes room for the bar.
    EXPECT_DOUBLE_EQ(m->y(), bgY(300) + (300 - m->height() - 68 - 30) / 2 - 30);
    EXPECT_DOUBLE_EQ(bar->x(), bgX() + 30);
    // The bar starts 50 below the top of the text, however high the text turns out to be.
    EXPECT_DOUBLE_EQ(bar->y(), m->y() + 30 + 20);
    pp->setProgress(57);
    EXPECT_EQ(bar->value(), 57);
}

TEST_F(Widgets, LaysOutOnceAndClosesOnce)
{
    auto button = std::make_shared<kp::Button>();
    button->setDefaultSkin(box(230, 68));
    auto bg = box(600, 300);
    auto p = std::make_shared<AlertPopup>("请检查网络连接！", format(), bg, button, mask());
    EXPECT_EQ(p->numChildren(), 0) << "nothing is drawn before the stage";
    engine->stage().addChild(p);
    ASSERT_TRUE(p->isLaidOut());
    const int parts = p->numChildren();
    // 7 is simply a value that layout would not produce; a second layout would put the button back
    // to 205.
    button->setX(7);
    p->removeFromParent();
    engine->stage().addChild(p);
    EXPECT_EQ(p->numChildren(), parts);
    EXPECT_EQ(button->x(), 7) << "a second added-to-stage lays nothing out";

    std::weak_ptr<AlertPopup> weak = p;
    const int onStage = engine->stage().numChildren();
    p->dispose();
    EXPECT_TRUE(p->isClosed());
    // Disposing takes the popup off the stage by itself, so the caller needn't remove it first.
    EXPECT_EQ(engine->stage().numChildren(), onStage - 1);
    // The test holds its own references to the button and the background, so both can still be
    // examined after the popup has let go of them.
    EXPECT_EQ(button->parent(), nullptr);
    EXPECT_TRUE(button->isDisposed());
    EXPECT_EQ(bg->parent(), nullptr);
    p->dispose(); // harmless
    EXPECT_EQ(engine->stage().numChildren(), onStage - 1);
    p.reset();
    // With the last reference here gone the popup must be freed. A reference kept by one of its
    // listeners or parts would keep it alive.
    EXPECT_TRUE(weak.expired());
}

TEST_F(Widgets, ClosingFromItsOwnButtonWhileTheStageHoldsTheOnlyReference)
{
    auto button = std::make_shared<kp::Button>();
    button->setDefaultSkin(box(230, 68));
    {
        auto p = std::make_shared<AlertPopup>("x", format(), box(600, 300), button, mask());
        std::weak_ptr<AlertPopup> weak = p;
        // The popup owns the button and the button owns this handler, so a strong reference to the
        // popup would form a ring that is never freed. The one taken by lock() lasts until
        // dispose() returns, which keeps the popup alive while the stage drops the only other
        // reference.
        button->addEventListener(kp::Event::TRIGGERED, [weak](kp::Event&) {
            if (auto s = weak.lock())
                s->dispose();
        });
        engine->stage().addChild(p);
        // The scale from design units to the 720 wide screen, so the tap has to find the button at
        // its scaled place.
        p->setScale(1.125);
    }
    ASSERT_EQ(popups().size(), 1u);
    engine->tap(*button);
    EXPECT_TRUE(popups().empty());
}

TEST_F(Widgets, WaitingPlaysOneFramePerDisplayFrameOnlyWhileShown)
{
    auto p = std::make_shared<WaitingPopup>("同步需要一会儿，请耐心等待", format(), AnimationManager::waitings, mask());
    engine->stage().addChild(p);
    kp::MovieClip* clip = p->clip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(p->background(), nullptr);
    EXPECT_DOUBLE_EQ(clip->x(), (640 - clip->width()) / 2);
    EXPECT_DOUBLE_EQ(clip->y(), (MASK_H - clip->height()) / 2);
    // The clip's rate equals the engine's, so each display frame moves it on by one picture.
    EXPECT_DOUBLE_EQ(clip->fps(), engine->frameRate());
    EXPECT_TRUE(clip->loop());
    EXPECT_DOUBLE_EQ(p->messageText()->x(), 0);
    EXPECT_DOUBLE_EQ(p->messageText()->width(), 640);
    EXPECT_DOUBLE_EQ(p->messageText()->y(), clip->y() + clip->height() + 15);
    EXPECT_FALSE(p->messageText()->wordWrap());

    const int start = clip->currentFrame();
    // The passed frames are counted by the scheduler and not worked out from the 200 ms, so
    // rounding of the frame time can't upset the check. The count wraps at 24: from picture 20, 12
    // frames lead to 8.
    const std::uint64_t frames = kp::Scheduler::instance().frameCount();
    advance(200);
    const int passed = static_cast<int>(kp::Scheduler::instance().frameCount() - frames);
    EXPECT_EQ(clip->currentFrame(), (start + passed) % 24);
    advance(1000); // past the last frame: it loops
    EXPECT_TRUE(clip->isPlaying());

    // Keeps the clip alive after the popup is gone, so that the juggler can be asked about a valid
    // object.
    auto held = std::static_pointer_cast<kp::MovieClip>(clip->ptr());
    const size_t animations = engine->juggler().size();
    p->dispose();
    // A clip left in the juggler would go on being moved forward after its popup has closed.
    EXPECT_EQ(engine->juggler().size(), animations - 1);
    EXPECT_FALSE(engine->juggler().contains(held.get()));
}

TEST_F(Widgets, SyncButtonShowsItsNeedAgainAfterTurning)
{
    auto on = box(44, 44, 0x00FF00), off = box(44, 44, 0x999999), red = box(44, 44, 0xFF0000);
    auto b = std::make_shared<SyncButton>(on, off, red);
    root->addChild(b);
    // The pivot is the middle of the 44 x 44 skin, so the button turns on the spot.
    EXPECT_DOUBLE_EQ(b->pivotX(), 22);
    EXPECT_DOUBLE_EQ(b->pivotY(), 22);
    EXPECT_EQ(b->currentSkin(), on.get());

    struct Case {
        bool need;
        kp::DisplayObject* still;
    };
    for (const Case& c : {Case{true, red.get()}, Case{false, on.get()}}) {
        b->setNeedSync(c.need);
        EXPECT_EQ(b->currentSkin(), c.still) << "shown in the same frame";
        EXPECT_FALSE(b->hasEventListener(kp::Event::ENTER_FRAME));
        b->rotate();
        // If it added a second frame listener, the button would turn by 0.6 per frame and miss the
        // angle expected below.
        b->rotate(); // a second call changes nothing
        // While turning it shows the normal skin even if a sync is needed; reset() brings the red
        // one back.
        EXPECT_EQ(b->currentSkin(), on.get());
        const std::uint64_t frames = kp::Scheduler::instance().frameCount();
        advance(100);
        // 0.3 radians per frame, brought into the range from -pi to pi before comparing: 11 frames
        // make 3.3, which is read as about -2.98.
        const double turned = 0.3 * static_cast<double>(kp::Scheduler::instance().frameCount() - frames);
        EXPECT_NEAR(b->rotation(), std::remainder(turned, 2 * M_PI), 1e-9);
        b->reset();
        EXPECT_EQ(b->rotation(), 0);
        EXPECT_EQ(b->currentSkin(), c.still);
        // A listener left after reset() would keep turning the button on every frame.
        EXPECT_FALSE(b->hasEventListener(kp::Event::ENTER_FRAME));
    }
    b->setIsEnabled(false);
    EXPECT_EQ(b->currentSkin(), off.get());
}

TEST_F(Widgets, CountInfoAddsToWhatItShows)
{
    // Works without icon and format too, and starts at 0.
    CountInfo fresh;
    EXPECT_EQ(fresh.text(), "0");
    auto icon = box(40, 50);
    CountInfo count(icon, format("left"));
    count.update(3);
    count.update(1);
    EXPECT_EQ(count.text(), "4");
    EXPECT_DOUBLE_EQ(count.label()->x(), 40 + 10);
    EXPECT_DOUBLE_EQ(count.label()->y(), (50 - count.label()->height()) / 2);
    EXPECT_EQ(icon->x(), 0);
    // The amount is added to what is shown and not held at zero: 3 + 1 - 5 gives -1.
    count.update(-5);
    EXPECT_EQ(count.text(), "-1");
    count.dispose();
    EXPECT_EQ(icon->parent(), nullptr);
}

TEST_F(Widgets, AvatarKeepsItsLabelForAnEmptyName)
{
    auto avatar = std::make_shared<Avatar>(TextureUtil::getTexture("avatar"), "小明", format());
    EXPECT_EQ(avatar->label(), "小明");
    EXPECT_EQ(avatar->defaultIcon().get(), avatar->loader());
    EXPECT_EQ(avatar->iconPosition(), kp::Button::ICON_LEFT);
    EXPECT_TRUE(avatar->loader()->isLoaded());
    avatar->update(TextureUtil::getTexture("icon-avatar"));
    // An update without a name changes the picture and leaves the label as it was; the label goes
    // blank only through setName("") further down.
    EXPECT_EQ(avatar->label(), "小明");
    EXPECT_EQ(avatar->loader()->texture(), TextureUtil::getTexture("icon-avatar"));
    avatar->update(std::string("/no/such/picture.png"), "小红");
    EXPECT_EQ(avatar->label(), "小红");
    // The path is kept as the loader's source although no such file exists, and the new name is
    // taken over regardless.
    EXPECT_EQ(avatar->loader()->sourceText(), "/no/such/picture.png");
    avatar->setName("");
    EXPECT_EQ(avatar->label(), "");
    avatar->dispose();
}

} // namespace
