/*
 * Holds the palette as red, green and blue bytes from high to low, with no alpha.
 */
#pragma once
// Colours as 24-bit RGB.
#include <cstdint>

class ColorEnum {
public:
    // 0x3B9EE3 is red 59, green 158, blue 227. BLUE has the same value but is independent.
    static constexpr std::uint32_t MAIN = 0x3B9EE3;
    // Darker than MAIN in each channel, despite its name.
    static constexpr std::uint32_t MAIN_LIGHT = 0x2E6991;
    static constexpr std::uint32_t SUB = 0xCFD1D2;
    static constexpr std::uint32_t SUB_LIGHT = 0xEDEDED;
    static constexpr std::uint32_t BACKGROUND = 0xF0F0F0;
    static constexpr std::uint32_t GREEN = 0x5ECFB9;
    static constexpr std::uint32_t WHITE = 0xFFFFFF;
    static constexpr std::uint32_t BLACK = 0x000000;
    static constexpr std::uint32_t DARK = 0x666666;
    static constexpr std::uint32_t RED = 0xFD576E;
    static constexpr std::uint32_t BLUE = 0x3B9EE3;
    static constexpr std::uint32_t ORANGE = 0xF1A205;
};
