/*
 * Turns a duration into a step per frame, which start() must set before grow() counts: 2000 ms at
 * 60 frames a second give 120 frames and a step of about 0.83.
 */
#include "app/view/element/RingTiming.h"

#include <algorithm>
#include <cmath>
#include <limits>

void RingTiming::start(double ms, double frameRate)
{
    time = ms;
    const double frames = frameRate * ms / 1000;
    step = frames > 0 ? 100 / frames : std::numeric_limits<double>::infinity();
    progress = 0;
}

int RingTiming::frame() const
{
    return std::clamp(static_cast<int>(std::floor(progress)), 0, LAST_FRAME);
}

bool RingTiming::grow()
{
    progress += step;
    return ended();
}
