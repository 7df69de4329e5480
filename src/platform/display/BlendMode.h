#pragma once
// How an object's pixels combine with what lies below. AUTO takes the parent's
// mode; NONE draws fully opaque (alpha ignored), which is also the cheapest.
namespace kp {

enum class BlendMode { AUTO, NORMAL, NONE, ADD, MULTIPLY, SCREEN, ERASE };

} // namespace kp
