#pragma once
// The text form of a dynamic value, as the log and the text formatters write it:
// texts as they are, numbers in decimal, objects as "[object Object]", arrays as
// their elements' text forms joined by ",", null as "null".
#include "platform/runtime/Value.h"

#include <string>

std::string valueText(const kp::Value& value);
