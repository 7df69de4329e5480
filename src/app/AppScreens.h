#pragma once
// Puts the built screens in the root navigator's table in place of their
// plain stand-ins. Called once before the entry object starts.
class AppScreens {
public:
    static void install();
};
