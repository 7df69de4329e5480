#pragma once
// The life of a touch: a mouse pointer that moves without a button hovers; a
// finger (or button) goes down (BEGAN), MOVED, and up (ENDED). A touch that did
// not change while another one did is STATIONARY.
namespace kp {

enum class TouchPhase { HOVER, BEGAN, MOVED, STATIONARY, ENDED };

const char* toString(TouchPhase phase);

} // namespace kp
