#include "app/mobile/framework/util/TouchUtil.h"

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/display/TouchEvent.h"

#include <gtest/gtest.h>

namespace {

// A screen scaled by 1.125 with two rows; events are built by hand so that each
// touch reaches exactly the row the case names.
struct Rows {
    std::shared_ptr<kp::Sprite> screen = std::make_shared<kp::Sprite>();
    std::shared_ptr<kp::Quad> a = std::make_shared<kp::Quad>(300, 100);
    std::shared_ptr<kp::Quad> b = std::make_shared<kp::Quad>(300, 100);
    std::vector<bool> answers;

    Rows()
    {
        TouchUtil::reset();
        screen->setScale(1.125);
        b->setX(320);
        screen->addChild(a);
        screen->addChild(b);
        for (auto* row : {a.get(), b.get()})
            row->addEventListener(kp::Event::TOUCH, [this](kp::Event& e) { answers.push_back(TouchUtil::isClick(e)); });
    }
    // A touch at a point given in the row's own (design) units.
    void send(const std::shared_ptr<kp::Quad>& row, kp::TouchPhase phase, double x, double y)
    {
        const QPointF global = row->localToGlobal(QPointF(x, y));
        kp::TouchEvent event({kp::Touch(1, global, phase, row, 0)});
        row->dispatchEvent(event);
    }
};

} // namespace

TEST(TouchUtil, TwentyUnitsIsTheLimitInTheTargetsUnits)
{
    const std::pair<double, bool> cases[] = {{0.0, true}, {19.9, true}, {20.0, false}, {25.0, false}};
    for (const auto& [moved, tap] : cases) {
        Rows rows;
        rows.send(rows.a, kp::TouchPhase::BEGAN, 10, 10);
        rows.send(rows.a, kp::TouchPhase::MOVED, 10 + moved / 2, 10);
        rows.send(rows.a, kp::TouchPhase::ENDED, 10 + moved, 10);
        EXPECT_EQ(rows.answers, (std::vector<bool>{false, false, tap})) << "moved " << moved;
    }
}

TEST(TouchUtil, RememberedBeganPointMeetsTheNextEndedTouchAnywhere)
{
    Rows rows;
    rows.send(rows.a, kp::TouchPhase::BEGAN, 5, 5); // its end never reaches the test
    rows.send(rows.b, kp::TouchPhase::ENDED, 5, 5);  // measured against a's began point
    EXPECT_EQ(rows.answers, (std::vector<bool>{false, true}));
    rows.send(rows.b, kp::TouchPhase::ENDED, 5, 5); // both points were forgotten
    EXPECT_EQ(rows.answers.back(), false);
}
