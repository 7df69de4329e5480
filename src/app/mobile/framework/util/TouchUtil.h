#pragma once
// The tap test: true only on the event that ends a touch on the listener's object,
// when the finger moved less than 20 units (the object's own units) since it began.
// The began and ended points are shared by every target.
#include <QPointF>

#include <optional>

namespace kp {
class Event;
}

class TouchUtil {
public:
    static constexpr int CLICK_DISTANCE = 20;

    static bool isClick(const kp::Event& event);
    static void reset(); // tests: forget both points

private:
    static std::optional<QPointF> began_;
    static std::optional<QPointF> ended_;
};
