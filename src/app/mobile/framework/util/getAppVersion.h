#pragma once
#include <string>

// The application descriptor's version number.
std::string getAppVersion();
