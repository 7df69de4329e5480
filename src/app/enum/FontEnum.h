/*
 * Names one font family for iOS and one for Android.
 */
#pragma once

class FontEnum {
public:
    static constexpr const char* IOS = "Helvetica";
    static constexpr const char* ANDROID = "sans";
};
