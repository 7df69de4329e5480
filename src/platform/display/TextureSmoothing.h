#pragma once
// How a texture is filtered when drawn scaled or rotated.
namespace kp {

enum class TextureSmoothing { NONE, BILINEAR, TRILINEAR };

} // namespace kp
