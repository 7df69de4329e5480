#pragma once
#include <string>

// Writes to the developer overlay, in its HTML form; nothing while it is off.
void debug(const std::string& text);
