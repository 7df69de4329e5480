/*
 * Offers a program-wide table of curves through static members alone. The constants are the keys
 * of the built-in curves, and registerTransition adds others that get then finds by name.
 */
#pragma once
// Easing curves by name: a function from time ratio [0, 1] to progress.
#include <functional>
#include <string>

namespace kp {

class Transitions {
public:
    using Function = std::function<double(double)>;

    static constexpr const char* LINEAR = "linear";
    static constexpr const char* EASE_IN = "easeIn";
    static constexpr const char* EASE_OUT = "easeOut";
    static constexpr const char* EASE_IN_OUT = "easeInOut";
    // Fast at both ends and slow around the middle, the reverse of ease-in-out.
    static constexpr const char* EASE_OUT_IN = "easeOutIn";
    // Back curves overshoot, so their progress leaves [0, 1] for a while and animated values can
    // pass their start or end.
    static constexpr const char* EASE_IN_BACK = "easeInBack";
    static constexpr const char* EASE_OUT_BACK = "easeOutBack";
    static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
    static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
    // Elastic curves swing around the start or end value with a changing amplitude, and also leave
    // [0, 1].
    static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
    static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
    static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
    static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
    // Bounce curves stay within [0, 1].
    static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
    static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
    static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
    static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";
    // Quintic curves, for a "strong" ease.
    static constexpr const char* EASE_IN_STRONG = "easeInStrong";
    static constexpr const char* EASE_OUT_STRONG = "easeOutStrong";
    static constexpr const char* EASE_IN_OUT_STRONG = "easeInOutStrong";

    // Throws std::invalid_argument for an unknown name.
    static const Function& get(const std::string& name);
    static bool has(const std::string& name);
    // Replaces the curve when the name is already taken, built-in names included.
    static void registerTransition(const std::string& name, Function f);
};

} // namespace kp
