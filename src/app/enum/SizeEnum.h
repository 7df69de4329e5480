/*
 * Sets the scale of text sizes, from 12 up to 64.
 */
#pragma once
// Text sizes in design units.

class SizeEnum {
public:
    static constexpr int MAX = 64;
    static constexpr int LARGE = 48;
    static constexpr int BIG = 36;
    static constexpr int NORMAL = 30;
    static constexpr int SAMLL = 24;
    static constexpr int MIN = 12;
};
