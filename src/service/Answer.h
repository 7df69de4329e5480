#pragma once
// The answer object of every method: err_no "0" and results on success; a code
// and a Chinese err_msg on failure.
#include "platform/runtime/Value.h"

#include <string>

namespace svc {

class Answer {
public:
    static kp::Value ok(kp::Value results = kp::Value::object())
    {
        return {{"err_no", "0"}, {"err_msg", ""}, {"results", std::move(results)}};
    }
    static kp::Value fail(const std::string& code, const std::string& message)
    {
        return {{"err_no", code}, {"err_msg", message}};
    }
};

} // namespace svc
