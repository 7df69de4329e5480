/*
 * Builds small trees of `Sprite` and `Quad` objects and checks child order, reparenting, bounds,
 * coordinate conversion, size setters, hit testing and the links to parent, root and stage.
 * Objects are held by shared pointer, while lookups hand back raw pointers, so expectations
 * compare against `.get()`. Bounds are measured in the space of whichever object is passed in, and
 * a null target gives them with the outermost transform applied too. An `Engine` is needed just
 * where a stage must exist.
 */
#include "platform/display/Engine.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>
#include <numbers>

using namespace kp;

namespace {
constexpr double kEps = 1e-9;

// Compares each component within a tolerance, because rotated corners pass through sine and cosine
// and a quarter turn made from pi / 2 is not exact in doubles.
void expectRect(const QRectF& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x(), x, 1e-6);
    EXPECT_NEAR(r.y(), y, 1e-6);
    EXPECT_NEAR(r.width(), w, 1e-6);
    EXPECT_NEAR(r.height(), h, 1e-6);
}
} // namespace

TEST(DisplayTree, ChildrenKeepOrderAndMoveBetweenParents)
{
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    auto q1 = std::make_shared<Quad>(10, 10), q2 = std::make_shared<Quad>(10, 10), q3 = std::make_shared<Quad>(10, 10);
    q1->setName("one");
    q2->setName("two");
    q3->setName("three");
    a->addChild(q1);
    a->addChild(q3);
    // Index 1 falls between the two children already there, which gives the order one, two, three.
    a->addChildAt(q2, 1);
    ASSERT_EQ(a->numChildren(), 3);
    EXPECT_EQ(a->getChildAt(0), q1.get());
    EXPECT_EQ(a->getChildAt(1), q2.get());
    // A negative index counts from the end, so -1 is the last child.
    EXPECT_EQ(a->getChildAt(-1), q3.get());
    EXPECT_EQ(a->getChildByName("three"), q3.get());
    EXPECT_EQ(a->getChildByName("none"), nullptr);
    EXPECT_EQ(a->getChildIndex(q2.get()), 1);

    // The child leaves its old place first and the others close up, so the order becomes two,
    // three, one.
    a->setChildIndex(q1.get(), 2);
    EXPECT_EQ(a->getChildAt(0), q2.get());
    EXPECT_EQ(a->getChildAt(2), q1.get());

    b->addChild(q2); // takes it from a
    EXPECT_EQ(q2->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2);
    EXPECT_FALSE(a->contains(q2.get()));
    // `contains` looks through nested containers: q2 sits in b, which now sits in a. An object
    // also counts as containing itself.
    a->addChild(b);
    EXPECT_TRUE(a->contains(q2.get()));
    EXPECT_TRUE(a->contains(a.get()));

    q3->removeFromParent();
    EXPECT_EQ(q3->parent(), nullptr);
    EXPECT_EQ(a->getChildIndex(q3.get()), -1);
    // By now a holds just q1 and b, so index 5 is past the end.
    EXPECT_THROW(a->getChildAt(5), std::out_of_range);
    EXPECT_THROW(b->addChild(a), std::invalid_argument); // an ancestor cannot become a child
}

TEST(DisplayTree, BoundsAndConversionsThroughScaleRotationAndPivot)
{
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    auto quad = std::make_shared<Quad>(100, 50);
    inner->addChild(quad);
    outer->addChild(inner);
    outer->setPosition(200, 100);
    outer->setScale(2);
    inner->setRotation(std::numbers::pi / 2); // quarter turn clockwise (y down)
    // The pivot is the inner point that lands on the object's position, so inner x = 50 stays at
    // the origin of `outer` during the turn.
    inner->setPivotX(50);

    // Quad (0..100, 0..50) -> pivot -50 -> rotate: x' = -y, y' = x - 50 -> scale 2 -> translate.
    expectRect(quad->getBounds(inner.get()), 0, 0, 100, 50);
    // Corner (0, 0) maps to (0, -50) and (100, 50) to (-50, 50), so the box spans x -50..0 and y
    // -50..50.
    expectRect(quad->getBounds(outer.get()), -50, -50, 50, 100);
    expectRect(quad->getBounds(nullptr), 100, 0, 100, 200);
    expectRect(outer->getBounds(nullptr), 100, 0, 100, 200);
    // Width and height are measured in the parent's space, so the quarter turn swaps 100 x 50 into
    // 50 x 100.
    EXPECT_NEAR(inner->width(), 50, 1e-6);
    EXPECT_NEAR(inner->height(), 100, 1e-6);

    QPointF g = quad->localToGlobal({10, 20});
    EXPECT_NEAR(g.x(), 200 + 2 * -20, 1e-6);
    EXPECT_NEAR(g.y(), 100 + 2 * (10 - 50), 1e-6);
    QPointF back = quad->globalToLocal(g);
    EXPECT_NEAR(back.x(), 10, 1e-6);
    EXPECT_NEAR(back.y(), 20, 1e-6);

    // Between siblings' spaces.
    auto other = std::make_shared<Quad>(10, 10);
    other->setPosition(5, 5);
    outer->addChild(other);
    // The path runs up to the shared parent `outer` and down into `other`, so outer's own scale
    // and position cancel out: (10, 20) becomes (-20, -40), then (-25, -45).
    QTransform m = quad->getTransformationMatrix(other.get());
    QPointF p = m.map(QPointF(10, 20));
    EXPECT_NEAR(p.x(), -20 - 5, 1e-6);
    EXPECT_NEAR(p.y(), (10 - 50) - 5, 1e-6);
}

TEST(DisplayTree, SizeSettersScaleAndEmptyContainerSitsAtItsOrigin)
{
    auto q = std::make_shared<Quad>(40, 20);
    q->setWidth(80);
    EXPECT_NEAR(q->scaleX(), 2.0, kEps);
    EXPECT_NEAR(q->width(), 80, kEps);
    q->setScaleY(0);
    // The new scale has to come from the unscaled height, 10 / 20 = 0.5; the current height is 0
    // here and gives no ratio.
    q->setHeight(10); // a zero scale can be undone
    EXPECT_NEAR(q->scaleY(), 0.5, kEps);

    auto s = std::make_shared<Sprite>();
    s->setPosition(30, 40);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(s);
    expectRect(s->getBounds(holder.get()), 30, 40, 0, 0);
    EXPECT_EQ(s->width(), 0);
}

TEST(DisplayTree, HitTestFindsTopmostTouchableObject)
{
    auto root = std::make_shared<Sprite>();
    auto below = std::make_shared<Quad>(100, 100);
    auto above = std::make_shared<Quad>(50, 50);
    above->setPosition(25, 25);
    root->addChild(below);
    root->addChild(above);
    // Both quads cover (30, 30); the child added later lies on top and wins.
    EXPECT_EQ(root->hitTest({30, 30}, true), above.get());
    EXPECT_EQ(root->hitTest({10, 10}, true), below.get());
    EXPECT_EQ(root->hitTest({100, 50}, true), nullptr); // the right edge belongs outside
    above->setTouchable(false);
    EXPECT_EQ(root->hitTest({30, 30}, true), below.get());
    above->setTouchable(true);
    above->setVisible(false);
    EXPECT_EQ(root->hitTest({30, 30}, true), below.get());
    EXPECT_EQ(root->hitTest({30, 30}, false), above.get()); // geometry only
    root->setTouchable(false);
    // An untouchable container hides its whole subtree from touch, even though `below` is itself
    // touchable.
    EXPECT_EQ(root->hitTest({30, 30}, true), nullptr);
    root->setTouchable(true);
    root->setClipRect(QRectF(0, 0, 20, 20));
    expectRect(root->getBounds(root.get()), 0, 0, 20, 20); // only what shows inside the clip
    // The point is still inside `below`, but the clip ends at 20.
    EXPECT_EQ(root->hitTest({30, 30}, true), nullptr);
    EXPECT_EQ(root->hitTest({10, 10}, true), below.get());
}

TEST(DisplayTree, RootAndStageAreKnownOnlyOnStage)
{
    Engine engine(720, 1280);
    auto root = std::make_shared<Sprite>();
    auto child = std::make_shared<Quad>(1, 1);
    root->addChild(child);
    EXPECT_EQ(child->stage(), nullptr);
    // Off stage there is no root either, although the child does have a topmost ancestor.
    EXPECT_EQ(child->root(), nullptr);
    engine.setRoot(root);
    EXPECT_EQ(child->stage(), &engine.stage());
    EXPECT_EQ(child->root(), root.get());
    // A point that meets no child but lies within the stage yields the stage itself; x = 720 is
    // already outside.
    EXPECT_EQ(engine.stage().hitTest({700, 1200}, true), &engine.stage());
    EXPECT_EQ(engine.stage().hitTest({720, 10}, true), nullptr);
}

TEST(DisplayTree, ChildHeldElsewhereForgetsADestroyedParent)
{
    auto child = std::make_shared<Quad>(10, 10, 0xFF0000);
    {
        auto parent = std::make_shared<Sprite>();
        parent->addChild(child);
        ASSERT_EQ(child->parent(), parent.get());
    }
    // The child outlives its parent through the test's own pointer, so the parent has to clear
    // this link as it dies; otherwise the addChild below would follow it to a destroyed object.
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->stage(), nullptr);
    auto other = std::make_shared<Sprite>();
    other->addChild(child); // must not touch the dead parent
    EXPECT_EQ(child->parent(), other.get());
}
