#pragma once
// The app's colours, and the few tints the textures add to them.
#include <QColor>

namespace Palette {
inline QColor rgb(unsigned v, int alpha = 255) { return QColor((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF, alpha); }

constexpr unsigned MAIN = 0x3B9EE3;
constexpr unsigned MAIN_LIGHT = 0x2E6991;
constexpr unsigned SUB = 0xCFD1D2;
constexpr unsigned SUB_LIGHT = 0xEDEDED;
constexpr unsigned BACKGROUND = 0xF0F0F0;
constexpr unsigned GREEN = 0x5ECFB9;
constexpr unsigned WHITE = 0xFFFFFF;
constexpr unsigned BLACK = 0x000000;
constexpr unsigned DARK = 0x666666;
constexpr unsigned RED = 0xFD576E;
constexpr unsigned BLUE = 0x3B9EE3;
constexpr unsigned ORANGE = 0xF1A205;

// Tints: pressed and border shades of the palette.
constexpr unsigned GREEN_DARK = 0x45B8A2;
constexpr unsigned MAIN_TINT = 0xE3F1FB;
constexpr unsigned MAIN_PRESSED = 0x2F8BCF;
constexpr unsigned SUB_DARK = 0xB5B8BA;
constexpr unsigned ROW_LIGHT = 0xF7F8F8;
} // namespace Palette
