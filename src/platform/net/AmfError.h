#pragma once
// Raised for every input the AMF readers refuse (truncated, malformed, over a
// limit) and for values the writers cannot express.
#include <stdexcept>
#include <string>

namespace kp {

class AmfError : public std::runtime_error {
public:
    explicit AmfError(const std::string& what) : std::runtime_error("AMF: " + what) {}
};

} // namespace kp
