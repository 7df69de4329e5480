// The engine's frame, painted incrementally from the damage of each change,
// against a full repaint; and the screen check catching what a change that
// skips its notice leaves behind.
#include "support/ScreenCheck.h"

#include "platform/display/Engine.h"
#include "platform/display/Image.h"
#include "platform/display/Painter.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/runtime/Scheduler.h"

#include <QPainter>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

using namespace kp;

namespace {

// A leaf whose colour can change with or without telling the engine.
class Swatch : public DisplayObject {
public:
    // Also the area the engine repaints for this object, so render() has to stay inside it.
    QRectF localBounds() const override { return {0, 0, 30, 30}; }
    void render(Painter& painter, double) override { painter.qpainter().fillRect(localBounds(), QColor(color_)); }
    // With tell false the colour changes but no damage is recorded, so the engine's frame keeps
    // the old pixels.
    void setColor(QRgb c, bool tell)
    {
        color_ = c;
        if (tell)
            markChanged();
    }

private:
    QRgb color_ = qRgb(200, 40, 40);
};

// A small screen: a backdrop, a panel with a title, a picture, a clipped
// strip and a swatch; a popup stands ready to be added.
struct Scene {
    // Declared first, so it is destroyed last, after the scene's own references to the objects
    // shown on it.
    Engine engine{320, 480};
    SpritePtr root = std::make_shared<Sprite>();
    SpritePtr panel = std::make_shared<Sprite>();
    std::shared_ptr<TextField> title = std::make_shared<TextField>(200, 40, "加入失败,请输入正确的班级号", "", 14);
    std::shared_ptr<Image> picture = std::make_shared<Image>(Texture::fromColor(40, 40, qRgb(30, 160, 90)));
    SpritePtr strip = std::make_shared<Sprite>();
    QuadPtr inStrip = std::make_shared<Quad>(200, 30, 0x3B9EE3);
    std::shared_ptr<Swatch> swatch = std::make_shared<Swatch>();
    SpritePtr popup = std::make_shared<Sprite>();

    Scene()
    {
        engine.setRoot(root);
        // The backdrop is child 0; the stage colour case removes it by that index.
        root->addChild(std::make_shared<Quad>(320, 480, 0xF0F0F0));
        panel->setPosition(20, 40);
        panel->addChild(std::make_shared<Quad>(220, 120, 0xFFFFFF));
        title->setPosition(10, 10);
        panel->addChild(title);
        root->addChild(panel);
        picture->setPosition(30, 220);
        root->addChild(picture);
        strip->setPosition(0, 300);
        // Shows the first 100 of the 200 wide quad, leaving content for the clip cases to uncover
        // or shift.
        strip->setClipRect(QRectF(0, 0, 100, 30));
        strip->addChild(inStrip);
        root->addChild(strip);
        swatch->setPosition(250, 400);
        root->addChild(swatch);
        // The half transparent mask covers the whole screen, so adding or removing the popup
        // damages everything.
        auto mask = std::make_shared<Quad>(320, 480, 0x000000);
        mask->setAlpha(0.5);
        popup->addChild(mask);
        auto box = std::make_shared<Quad>(200, 100, 0xFFFFFF);
        box->setPosition(60, 190);
        popup->addChild(box);
    }
};

// One named edit to a fresh scene. It runs after a first paint, and the engine must need another
// paint when it returns.
struct Change {
    const char* name;
    std::function<void(Scene&)> apply;
    bool local; // repaints less than the whole screen
};

// Cases that call paintFrame() themselves do so to put an intermediate state on screen, so the
// final edit is measured against it.
const Change kChanges[] = {
    {"move", [](Scene& s) { s.picture->setX(140); }, true},
    {"move a parent", [](Scene& s) { s.panel->setY(100); }, true},
    {"scale", [](Scene& s) { s.picture->setScale(1.7); }, true},
    {"turn", [](Scene& s) { s.picture->setRotation(0.6); }, true},
    {"alpha", [](Scene& s) { s.panel->setAlpha(0.3); }, true},
    {"hide", [](Scene& s) { s.panel->setVisible(false); }, true},
    {"hide then show elsewhere", [](Scene& s) {
         // With no paint in between, the place where the picture was last drawn must still be
         // cleared, although it moved while hidden.
         s.picture->setVisible(false);
         s.picture->setY(20);
         s.picture->setVisible(true);
     }, true},
    {"new texture", [](Scene& s) { s.picture->setTexture(Texture::fromColor(60, 20, qRgb(250, 200, 0))); }, true},
    {"text", [](Scene& s) { s.title->setText("加入班级成功！"); }, true},
    {"remove", [](Scene& s) { s.panel->removeFromParent(); }, true},
    {"remove a child of a moved parent", [](Scene& s) {
         // The title was last painted under the panel's old position; clearing it only at the new
         // one would leave its old pixels behind.
         s.panel->setX(60);
         s.title->removeFromParent();
     }, true},
    {"add a popup", [](Scene& s) { s.root->addChild(s.popup); }, false},
    {"replace a popup", [](Scene& s) {
         s.root->addChild(s.popup);
         s.engine.paintFrame();
         s.popup->removeFromParent();
         auto other = std::make_shared<Quad>(100, 60, 0x5ECFB9);
         other->setPosition(110, 210);
         s.root->addChild(other);
     }, false}, // the mask covered the screen
    {"reorder", [](Scene& s) {
         // Moves the picture over the panel's corner and paints that. Index 1 then puts it behind
         // the panel, so its pixels change without any change of position.
         s.picture->setPosition(20, 40);
         s.engine.paintFrame();
         s.root->setChildIndex(s.picture.get(), 1);
     }, true},
    {"clip", [](Scene& s) { s.strip->setClipRect(QRectF(0, 0, 180, 30)); }, true},
    {"content under a clip", [](Scene& s) { s.inStrip->setX(-60); }, true},
    {"flatten, change, flatten again", [](Scene& s) {
         // A flattened panel is drawn from a snapshot, so the new text stays hidden until the
         // second flatten() takes a fresh one.
         s.panel->flatten();
         s.engine.paintFrame();
         s.title->setText("unseen until flattened again");
         s.engine.paintFrame();
         s.panel->flatten();
     }, true},
    {"stage colour", [](Scene& s) {
         // The opaque backdrop would hide the stage colour, so it goes first and the bare stage is
         // painted before the colour changes.
         s.root->removeChildAt(0);
         s.engine.paintFrame();
         s.engine.stage().setColor(0x223344);
     }, false},
    {"added off stage, changed, then added", [](Scene& s) {
         // Changes made off stage reach no engine. Adding the quad has to damage the place it ends
         // up in, x 200 within the panel.
         auto q = std::make_shared<Quad>(30, 30, 0xFF00FF);
         q->setPosition(5, 5);
         q->setX(200);
         s.panel->addChild(q);
     }, true},
};

} // namespace

TEST(Damage, EveryChangeRepaintsWhatItAffectsAndNoMore)
{
    screencheck::Paused paused; // each case checks for itself
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        // A new scene per case keeps damage from one change out of the next.
        Scene s;
        const QRegion first = s.engine.paintFrame();
        EXPECT_EQ(first.boundingRect(), QRect(0, 0, 320, 480)) << "a new frame is painted whole";
        // The first paint must also clear the damage, or later areas would include the whole
        // screen.
        EXPECT_TRUE(s.engine.paintFrame().isEmpty()) << "nothing changed";
        change.apply(s);
        EXPECT_TRUE(s.engine.needsRepaint());
        const QRegion painted = s.engine.paintFrame();
        EXPECT_FALSE(painted.isEmpty());
        // An empty string means the incrementally painted frame equals a full repaint of the same
        // size.
        EXPECT_EQ(screencheck::difference(s.engine.frame(), s.engine.renderToImage(s.engine.frame().size())), "");
        long area = 0;
        // The rectangles of a QRegion do not overlap, so their areas add up to the pixels
        // repainted.
        for (const QRect& r : painted)
            area += long(r.width()) * r.height();
        // The limit is half the screen, 76800 pixels. Moving the 40 by 40 picture, for example,
        // needs about two squares of 1600.
        if (change.local) {
            EXPECT_LT(area, 320 * 480 / 2) << "repainted " << area << " pixels";
        }
        EXPECT_FALSE(s.engine.needsRepaint());
    }
}

TEST(Damage, AChangeThatSkipsItsNoticeIsCaught)
{
    screencheck::Paused paused;
    Scene s;
    EXPECT_TRUE(screencheck::frameIsCurrent(s.engine));
    // The swatch lies around (250, 400), far from the picture, so the picture's repaint cannot put
    // it right by accident.
    s.swatch->setColor(qRgb(0, 0, 250), false);
    s.picture->setX(150); // something else changes: the frame is repainted, elsewhere
    const auto missed = screencheck::frameIsCurrent(s.engine);
    EXPECT_FALSE(missed);
    EXPECT_NE(std::string(missed.message()).find("pixels in"), std::string::npos) << missed.message();
    // A marked change repaints the swatch's whole area, which also clears the stale pixels.
    s.swatch->setColor(qRgb(0, 250, 0), true);
    EXPECT_TRUE(screencheck::frameIsCurrent(s.engine));
}

TEST(Damage, AnObjectThatDrawsBeyondItsBoundsIsCaught)
{
    // Paints a band to the right of what it says it covers.
    class Overflowing : public Swatch {
    public:
        // The inherited bounds are 30 wide, so the band from 30 to 90 lies outside what the engine
        // knows about.
        void render(Painter& painter, double) override { painter.qpainter().fillRect(QRectF(0, 0, 90, 30), Qt::red); }
    };
    screencheck::Paused paused;
    Scene s;
    auto wide = std::make_shared<Overflowing>();
    s.root->addChild(wide);
    // Still correct, because the first frame is painted whole and needs no bounds.
    EXPECT_TRUE(screencheck::frameIsCurrent(s.engine));
    // The move damages the old and new places only as wide as the bounds, so part of the red band
    // stays behind and part is missing.
    wide->setY(200);
    EXPECT_FALSE(screencheck::frameIsCurrent(s.engine));
}

namespace {
// Gives the statements inside the failure macros access to the running test's scene. It points at
// a local object, so it is cleared before that goes.
Scene* stepScene = nullptr;
}

TEST(Damage, TheCheckRunsAfterEachStepOfATest)
{
    screencheck::installStepCheck(true); // this test is about the check: never without it
    Scheduler::instance().reset();
    Scene s;
    stepScene = &s;
    s.engine.makeCurrent();
    s.engine.start();
    Scheduler::instance().advance(20); // the first step paints the frame whole
    // The step check reports through a test failure. The macro catches it and demands this text,
    // so the test passes only if the check speaks up.
    EXPECT_NONFATAL_FAILURE(
        {
            stepScene->swatch->setColor(qRgb(0, 0, 250), false);
            stepScene->picture->setX(150);
            Scheduler::instance().advance(20);
        },
        "differs from a full repaint");
    // Repairs the stale pixels with a marked change, so the next block starts from a correct
    // frame.
    stepScene->swatch->setColor(qRgb(0, 0, 250), true);
    Scheduler::instance().advance(20);
    // A tap counts as a step too, without the clock being advanced.
    EXPECT_NONFATAL_FAILURE(
        {
            stepScene->swatch->setColor(qRgb(9, 9, 9), false);
            stepScene->picture->setX(10);
            stepScene->engine.tapAt({5, 5});
        },
        "differs from a full repaint");
    stepScene->swatch->setColor(qRgb(9, 9, 9), true);
    Scheduler::instance().advance(20);
    // The engine stops and the scheduler is reset while the scene is still alive, so no later
    // frame reaches a destroyed engine.
    s.engine.stop();
    stepScene = nullptr;
    Scheduler::instance().reset();
    // The check was forced on above; when the environment switches it off, the observer must not
    // stay for the tests that follow.
    if (qgetenv("KELTURA_SCREEN_CHECK") == "off")
        Scheduler::instance().setStepObserver(nullptr); // the other tests as they were asked to run
}

TEST(Damage, TheCheckCatchesAnUnmarkedChangeOnTheStepItHappens)
{
    screencheck::installStepCheck(true);
    Scheduler::instance().reset();
    Scene s;
    stepScene = &s;
    s.engine.makeCurrent();
    s.engine.start();
    Scheduler::instance().advance(20);
    // Leaves a step with nothing pending behind, so the failure below can only come from the
    // silent colour change.
    Scheduler::instance().advance(20); // a step where nothing changed
    // Nothing else changes on these steps: the tree's own counts stay as they were.
    EXPECT_NONFATAL_FAILURE(
        {
            stepScene->swatch->setColor(qRgb(0, 0, 250), false);
            Scheduler::instance().advance(20);
        },
        "differs from a full repaint");
    stepScene->swatch->setColor(qRgb(0, 0, 250), true);
    Scheduler::instance().advance(20);
    // The tap lands beside the swatch, which ends at (280, 430), so the unmarked colour is the
    // only thing that changes.
    EXPECT_NONFATAL_FAILURE(
        {
            stepScene->swatch->setColor(qRgb(9, 9, 9), false);
            stepScene->engine.tapAt({300, 470});
        },
        "differs from a full repaint");
    // The same colour again, this time announced, brings the frame up to date before the last
    // step.
    stepScene->swatch->setColor(qRgb(9, 9, 9), true);
    Scheduler::instance().advance(20);
    s.engine.stop();
    stepScene = nullptr;
    Scheduler::instance().reset();
    if (qgetenv("KELTURA_SCREEN_CHECK") == "off")
        Scheduler::instance().setStepObserver(nullptr);
}

TEST(Damage, TheCheckLeavesTheNextFrameToTheEngine)
{
    // The check paints a shown engine's next frame on a copy: the real one
    // repaints the same pixels, as it would without the check.
    screencheck::installStepCheck(true);
    Scheduler::instance().reset();
    Scene s;
    s.engine.makeCurrent();
    // Captures the scene by reference, so it must not be called after the scene is gone.
    s.engine.setRepaintHandler([&s] { s.engine.paintFrame(); }); // as a window shows it
    // Uses up the damage of the first whole frame; what follows is then just the picture and the
    // swatch.
    s.engine.paintFrame();
    s.picture->setX(150);
    s.swatch->setColor(qRgb(0, 0, 250), true);
    // Noted before any checking, as the measure of what must still be waiting afterwards.
    const QRegion pending = s.engine.damage();
    const std::uint64_t paints = s.engine.paintCount();
    QRegion predicted;
    // Returns the coming picture and its region without painting it or using up the damage.
    const QImage next = s.engine.nextFrame(&predicted);
    EXPECT_EQ(predicted, pending);
    EXPECT_TRUE(screencheck::frameIsCurrent(s.engine));
    s.engine.tapAt({300, 470}); // a step: the check runs
    EXPECT_EQ(s.engine.paintCount(), paints) << "no frame painted by the check";
    EXPECT_EQ(s.engine.damage(), pending) << "what the next frame repaints is left for it";
    // The real paint covers the region predicted, and its pixels match the copy made beforehand.
    EXPECT_EQ(s.engine.paintFrame(), pending);
    EXPECT_EQ(screencheck::difference(s.engine.frame(), next), "");
    Scheduler::instance().reset();
    if (qgetenv("KELTURA_SCREEN_CHECK") == "off")
        Scheduler::instance().setStepObserver(nullptr);
}
