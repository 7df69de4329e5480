#pragma once
// Reads the fields of a call's argument object the way the app sends them:
// integers as integers (numbers or numeric texts are taken too), texts as texts.
#include "platform/runtime/Value.h"

#include <cstdint>
#include <string>

namespace svc {

class Args {
public:
    static bool has(const kp::Value& arg, const char* key);
    // A whole number, fallback when missing or not a number.
    static std::int64_t integer(const kp::Value& arg, const char* key, std::int64_t fallback = 0);
    // A text; numbers in their decimal form; "" when missing.
    static std::string text(const kp::Value& arg, const char* key);
};

} // namespace svc
