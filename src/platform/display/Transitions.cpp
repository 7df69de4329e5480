/*
 * Holds the easing formulas and the name table through which they are reached. The basic curves
 * are plain functions, and inOut joins two of them into a combined one. The table is created on
 * first use and then shared by lookup, test and registration, so an added curve is visible to
 * every later lookup.
 */
#include "platform/display/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace kp {

namespace {

double easeIn(double t) { return t * t * t; }
double easeOut(double t) { double i = t - 1.0; return i * i * i + 1.0; }
// The constant s pulls the curve below zero before it rises: at t = 0.5 the result is about
// -0.088.
double easeInBack(double t) { const double s = 1.70158; return t * t * ((s + 1.0) * t - s); }
double easeOutBack(double t) { const double s = 1.70158; double i = t - 1.0; return i * i * ((s + 1.0) * i + s) + 1.0; }
double easeInElastic(double t)
{
    // The end points are returned exactly, because the formula alone would give about -0.0005 at t
    // = 0.
    if (t == 0.0 || t == 1.0)
        return t;
    const double p = 0.3, s = p / 4.0;
    double i = t - 1.0;
    return -std::pow(2.0, 10.0 * i) * std::sin((i - s) * (2.0 * std::numbers::pi) / p);
}
double easeOutElastic(double t)
{
    if (t == 0.0 || t == 1.0)
        return t;
    const double p = 0.3, s = p / 4.0;
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * std::numbers::pi) / p) + 1.0;
}
// Four parabolas, each moved to its own centre and lifted so that the pieces meet. For t = 0.5 the
// second applies: t becomes about -0.045, giving 0.015625 + 0.75 = 0.765625.
double easeOutBounce(double t)
{
    const double s = 7.5625, p = 2.75;
    if (t < 1.0 / p)
        return s * t * t;
    if (t < 2.0 / p) { t -= 1.5 / p; return s * t * t + 0.75; }
    if (t < 2.5 / p) { t -= 2.25 / p; return s * t * t + 0.9375; }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}
double easeInBounce(double t) { return 1.0 - easeOutBounce(1.0 - t); }
double easeInStrong(double t) { return t * t * t * t * t; }
double easeOutStrong(double t) { double i = t - 1.0; return i * i * i * i * i + 1.0; }

// Squeezes one curve into each half of the time and of the progress. With easeIn and easeOut, t =
// 0.25 gives 0.5 × 0.125 = 0.0625, and t = 0.75 gives 0.5 × 0.875 + 0.5 = 0.9375.
Transitions::Function inOut(double (*in)(double), double (*out)(double))
{
    return [in, out](double t) { return t < 0.5 ? 0.5 * in(t * 2.0) : 0.5 * out(t * 2.0 - 1.0) + 0.5; };
}

std::map<std::string, Transitions::Function>& registry()
{
    static std::map<std::string, Transitions::Function> r = {
        {Transitions::LINEAR, [](double t) { return t; }},
        {Transitions::EASE_IN, easeIn},
        {Transitions::EASE_OUT, easeOut},
        {Transitions::EASE_IN_OUT, inOut(easeIn, easeOut)},
        {Transitions::EASE_OUT_IN, inOut(easeOut, easeIn)},
        {Transitions::EASE_IN_BACK, easeInBack},
        {Transitions::EASE_OUT_BACK, easeOutBack},
        {Transitions::EASE_IN_OUT_BACK, inOut(easeInBack, easeOutBack)},
        {Transitions::EASE_OUT_IN_BACK, inOut(easeOutBack, easeInBack)},
        {Transitions::EASE_IN_ELASTIC, easeInElastic},
        {Transitions::EASE_OUT_ELASTIC, easeOutElastic},
        {Transitions::EASE_IN_OUT_ELASTIC, inOut(easeInElastic, easeOutElastic)},
        {Transitions::EASE_OUT_IN_ELASTIC, inOut(easeOutElastic, easeInElastic)},
        {Transitions::EASE_IN_BOUNCE, easeInBounce},
        {Transitions::EASE_OUT_BOUNCE, easeOutBounce},
        {Transitions::EASE_IN_OUT_BOUNCE, inOut(easeInBounce, easeOutBounce)},
        {Transitions::EASE_OUT_IN_BOUNCE, inOut(easeOutBounce, easeInBounce)},
        {Transitions::EASE_IN_STRONG, easeInStrong},
        {Transitions::EASE_OUT_STRONG, easeOutStrong},
        {Transitions::EASE_IN_OUT_STRONG, inOut(easeInStrong, easeOutStrong)},
    };
    return r;
}

} // namespace

// The reference stays valid when other names are registered, since std::map does not move its
// entries. Registering the same name again changes the function behind it.
const Transitions::Function& Transitions::get(const std::string& name)
{
    auto& r = registry();
    auto it = r.find(name);
    if (it == r.end())
        throw std::invalid_argument("unknown transition: " + name);
    return it->second;
}

bool Transitions::has(const std::string& name) { return registry().count(name) != 0; }

void Transitions::registerTransition(const std::string& name, Function f) { registry()[name] = std::move(f); }

} // namespace kp
