/*
 * Shared names for control events, so that a dispatcher and its listeners use the same string;
 * ImageLoader, for one, dispatches ERROR together with the failure text. The members are
 * compile-time constants, so they are used without an instance of the struct.
 */
#pragma once
// Event types the controls dispatch besides the engine's own ("triggered",
// "change", "complete").
namespace kp {

struct ControlEvents {
    static constexpr const char* TRANSITION_START = "transitionStart";
    static constexpr const char* TRANSITION_COMPLETE = "transitionComplete";
    static constexpr const char* CLEAR = "clear";
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* SCROLL_START = "scrollStart";
    static constexpr const char* SCROLL_COMPLETE = "scrollComplete";
    static constexpr const char* BEGIN_INTERACTION = "beginInteraction";
    static constexpr const char* END_INTERACTION = "endInteraction";
    static constexpr const char* ENTER = "enter";
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* ERROR = "error";
};

} // namespace kp
