#pragma once
// Writes a value to the developer log. A value that is no object is one line of its
// text form; an object (or array) writes one line per property, "name : value",
// and the properties of a nested object follow at once with one "----" more.
#include "platform/runtime/Value.h"

void print(const kp::Value& value);
